// Where each file the game keeps lands, from a made-up environment through
// the real XDG resolution: the game's own folder appears once under each base
// folder, the pictures folder turned off takes the shots itself, and an
// unknown base folder keeps nothing of its kind anywhere else.
#include "home/PlayerHome.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kestrava {
namespace {

using Env = std::map<std::string, std::string>;

PlayerHome homeFor(const Env& vars, std::string_view userDirs) {
    return playerHome(resolveXdgDirs(
        [&](const char* name) -> const char* {
            const auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        },
        userDirs));
}

TEST(PlayerHome, EveryKeptFileHasOnePlaceUnderItsBaseFolder) {
    struct Case {
        const char* what;
        Env env;
        std::string_view userDirs;
        PlayerHome expected;
    };
    const Case cases[] = {
        {"nothing but HOME",
         {{"HOME", "/home/ann"}},
         "",
         {"/home/ann/.config/kestrava", "/home/ann/.local/share/kestrava",
          "/home/ann/.local/share/kestrava/replays", "/home/ann/Pictures/Kestrava",
          "/home/ann/.cache/kestrava"}},
        {"every variable set",
         {{"HOME", "/home/ann"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_DATA_HOME", "/d/"},
          {"XDG_CACHE_HOME", "/k"},
          {"XDG_PICTURES_DIR", "/p"}},
         "",
         {"/c/kestrava", "/d/kestrava", "/d/kestrava/replays", "/p/Kestrava", "/k/kestrava"}},
        // xdg-user-dirs writes "$HOME" for a folder the user turned off: no
        // Pictures folder is made behind their back.
        {"pictures turned off",
         {{"HOME", "/home/ann"}},
         "XDG_PICTURES_DIR=\"$HOME\"\n",
         {"/home/ann/.config/kestrava", "/home/ann/.local/share/kestrava",
          "/home/ann/.local/share/kestrava/replays", "/home/ann", "/home/ann/.cache/kestrava"}},
        {"no home, two variables",
         {{"XDG_CACHE_HOME", "/k"}, {"XDG_PICTURES_DIR", "/p"}},
         "",
         {"", "", "", "/p/Kestrava", "/k/kestrava"}},
        {"no home at all", {}, "", {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const PlayerHome home = homeFor(c.env, c.userDirs);
        EXPECT_EQ(home.settingsFolder, c.expected.settingsFolder) << c.what;
        EXPECT_EQ(home.bestScoreFolder, c.expected.bestScoreFolder) << c.what;
        EXPECT_EQ(home.replayFolder, c.expected.replayFolder) << c.what;
        EXPECT_EQ(home.screenshotFolder, c.expected.screenshotFolder) << c.what;
        EXPECT_EQ(home.meshCacheFolder, c.expected.meshCacheFolder) << c.what;
    }
}

} // namespace
} // namespace kestrava
