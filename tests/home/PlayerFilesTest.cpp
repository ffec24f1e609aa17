// Saved option values reach the panel's options by key, whatever the panel
// calls them, and the saved volumes reach the effects and the music each as
// its own, all coming back unchanged: a reworded caption keeps every
// player's values, and the game's own registrations use exactly the keys the
// settings file keeps. The file is read in the very folder the home names,
// nothing added to it.
#include "home/PlayerFiles.h"
#include "assets/AssetStore.h"
#include "game/GameState.h"
#include "game/Startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

class PlayerFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kestrava-player-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        AssetStore::instance()->releaseAll();
    }
    void TearDown() override {
        AssetStore::instance()->releaseAll();
        fs::remove_all(dir_);
    }
    PlayerHome home() const {
        PlayerHome home;
        home.settingsFolder = (dir_ / "settings").string();
        home.bestScoreFolder = (dir_ / "best").string();
        return home;
    }
    void writeSettings(const std::string& text) const {
        std::ofstream(dir_ / "settings" / kSettingsFile) << text;
    }
    fs::path dir_;
};

TEST_F(PlayerFilesTest, SavedValuesApplyByKeyWhateverTheCaptions) {
    Settings saved;
    saved.options = {2.0f, 1.0f, 0.25f, 1.0f};
    // Every volume and mute apart, so none reaches the game as another.
    saved.volume = 0.7f;
    saved.musicVolume = 0.3f;
    saved.musicMuted = true;
    writeSettings(formatSettings(saved));
    int sky = 0;
    int fires = 0;
    float rate = 0.5f;
    int model = 0;
    // Registered in another order and under captions no file has ever held.
    AssetStore& store = *AssetStore::instance();
    store.addSliderOption("enemy_spawn_rate", "How many foes", &rate);
    store.addChoiceOption("player_model", "Hull", &model, 0, 1);
    store.addChoiceOption("skybox", "Backdrop", &sky, 0, 2);
    store.addChoiceOption("show_fires", "Flames", &fires, 0, 1);

    PlayerFiles files(home());
    files.load();
    files.applyToGame();
    EXPECT_EQ(sky, 2);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(rate, 0.25f);
    EXPECT_EQ(model, 1);
    EXPECT_EQ(gameState().sound.tenths, 7);
    EXPECT_FALSE(gameState().sound.muted);
    EXPECT_EQ(gameState().music.tenths, 3);
    EXPECT_TRUE(gameState().music.muted);

    rate = 0.75f;
    const Settings now = files.current(saved.windowWidth, saved.windowHeight, false);
    Settings expected = saved;
    expected.options[2] = 0.75f;
    EXPECT_EQ(now, expected) << formatSettings(now);
}

TEST_F(PlayerFilesTest, TheGameRegistersEveryKeyTheFileKeeps) {
    AssetStore& store = *AssetStore::instance();
    store.skybox().setup();
    startWorld(1);
    for (const char* key : kOptionKeys) {
        EXPECT_NE(store.findOption(key), nullptr) << key;
    }
    EXPECT_EQ(store.optionCount(), kOptionKeys.size());
    EXPECT_EQ(store.option(0).key(), "skybox"); // the sky's row stays on top
}

} // namespace
} // namespace kestrava
