// The store in a process that never makes a GL context, as the game-logic
// tests run it: teardown calls no GL (any GL call here would go through a
// null entry point and crash) and leaves every lookup empty.
#include "assets/AssetStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestrava {
namespace {

TEST(StoreWithoutGl, ReleaseAllLeavesEveryLookupEmptyWithoutGl) {
    AssetStore* store = AssetStore::instance();
    ASSERT_NE(store, nullptr);
    store->releaseAll();
    EXPECT_EQ(store->texture("fire.png"), nullptr);
    EXPECT_EQ(store->mesh("missile.obj"), nullptr);
    EXPECT_EQ(store->skybox().cubeMap(0), nullptr);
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
