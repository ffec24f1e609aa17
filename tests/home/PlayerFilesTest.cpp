// Saved option values reach the game's fields by key, and the saved volumes
// reach the effects and the music each as its own, all coming back
// unchanged. The file is read in the very folder the home names,
// nothing added to it.
#include "home/PlayerFiles.h"
#include "game/GameState.h"
#include "game/OptionTable.h"

#include "tests/support/ScratchFolder.h"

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
        fs::create_directories(dir_ / "settings");
        gameState() = GameState{};
    }
    void TearDown() override { gameState() = GameState{}; }
    PlayerHome home() const {
        PlayerHome home;
        home.settingsFolder = (dir_ / "settings").string();
        home.bestScoreFolder = (dir_ / "best").string();
        return home;
    }
    void writeSettings(const std::string& text) const {
        std::ofstream(dir_ / "settings" / kSettingsFile) << text;
    }
    tests::ScratchFolder scratch_{"player"};
    fs::path dir_ = scratch_.path();
};

// A file in the order and spelling the game has always written its keys
// (a player's file from before any change): each value reaches its field.
TEST_F(PlayerFilesTest, SavedValuesReachTheGameByKey) {
    const std::string text = "[options]\n"
                             "enemy_spawn_rate = 0.25\n"
                             "player_model = 1\n"
                             "skybox = 2\n"
                             "show_fires = 1\n"
                             "[sound]\n"
                             "volume = 0.7\n"
                             "music_volume = 0.3\n"
                             "music_muted = true\n";
    writeSettings(text);
    PlayerFiles files(home());
    files.load();
    files.applyToGame();
    const GameState& game = gameState();
    EXPECT_EQ(game.sky, 2);
    EXPECT_EQ(game.showFires, 1);
    EXPECT_EQ(game.spawnRate, 0.25f);
    EXPECT_EQ(game.playerModel, 1);
    // Every volume and mute apart, so none reaches the game as another.
    EXPECT_EQ(game.sound.tenths, 7);
    EXPECT_FALSE(game.sound.muted);
    EXPECT_EQ(game.music.tenths, 3);
    EXPECT_TRUE(game.music.muted);

    // What is kept: the file's values by key, but the one changed since.
    gameState().spawnRate = 0.75f;
    const Settings saved = parseSettings(text).settings;
    const Settings now = files.current(saved.windowWidth, saved.windowHeight, false);
    for (const char* key : {"skybox", "show_fires", "player_model"}) {
        EXPECT_EQ(now.options[*optionRow(key)], saved.options[*optionRow(key)]) << key;
    }
    EXPECT_EQ(now.options[*optionRow("enemy_spawn_rate")], 0.75f);
    Settings expected = saved;
    expected.options = now.options;
    EXPECT_EQ(now, expected) << formatSettings(now);
}

} // namespace
} // namespace kestrava
