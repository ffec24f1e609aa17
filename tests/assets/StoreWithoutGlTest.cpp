// The store in a process that never makes a GL context, as the game-logic
// tests run it: options register and reset, and teardown calls no GL (any GL
// call here would go through a null entry point and crash).
#include "assets/AssetStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestrava {
namespace {

TEST(StoreWithoutGl, OptionsRegisterInOrderAndReleaseAllClearsThemWithoutGl) {
    AssetStore* store = AssetStore::instance();
    ASSERT_NE(store, nullptr);
    int choice = 0;
    float slider = 0.5f;
    store->addChoiceOption("show_fires", "Show fires", &choice, 0, 1);
    store->addSliderOption("enemy_spawn_rate", "Enemy spawn rate", &slider);
    ASSERT_EQ(store->optionCount(), 2u);
    EXPECT_EQ(store->option(0).caption(), "Show fires");
    EXPECT_EQ(store->option(1).kind(), OptionKind::Slider);
    EXPECT_EQ(store->option(1).valueText(), "0.50");
    store->option(0).grab();

    store->releaseAll();
    EXPECT_EQ(store->optionCount(), 0u);
    EXPECT_EQ(Option::grabbedOption(), nullptr);
    EXPECT_EQ(store->texture("fire.png"), nullptr);
    EXPECT_EQ(store->mesh("missile.obj"), nullptr);
    EXPECT_EQ(store->skybox().currentCubeMap(), nullptr);
}

TEST(StoreWithoutGl, DestroyedStoreLeavesInstanceNull) {
    // In a child process: the process-wide store must stay the instance here.
    EXPECT_EXIT(
        {
            bool ok = true;
            {
                AssetStore store;
                ok = AssetStore::instance() == &store;
            }
            std::exit(ok && AssetStore::instance() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kestrava
