// XDG base directories from a made-up environment: set, empty and relative
// variables, the HOME fallback, and the pictures folder from user-dirs.dirs.
// No program name is added to any of them.
#include "home/XdgDirs.h"

#include <gtest/gtest.h>

#include <map>

namespace kestrava {
namespace {

using Env = std::map<std::string, std::string>;

// Runs the real resolver over a map standing in for the process environment, so the result doesn't
// depend on the machine running the test. Leaving out userDirs means no user-dirs text at all.
XdgDirs resolve(const Env& vars, std::string_view userDirs = {}) {
    return resolveXdgDirs(
        [&](const char* name) -> const char* {
            const auto it = vars.find(name);
            // A missing name gives null, as getenv does, while a variable set to "" gives a
            // pointer to an empty string; the cases below need both. The pointer belongs to the
            // map, which outlives the call.
            return it == vars.end() ? nullptr : it->second.c_str();
        },
        userDirs);
}

TEST(XdgDirs, AbsoluteVariablesWinAndEmptyOrRelativeOnesFallBackToHome) {
    struct Case {
        const char* what;
        Env env;
        XdgDirs expected;
    };
    // Expected folders are listed as home, config, data, cache, pictures. "/p//" loses both
    // slashes and becomes "/p". "~/Pictures" doesn't start with a slash, so it counts as relative
    // and the folder under HOME is used. A relative HOME is no base either: home, config, data and
    // pictures stay empty while "/k" still stands.
    const Case cases[] = {
        {"nothing but HOME",
         {{"HOME", "/home/ann"}},
         {"/home/ann", "/home/ann/.config", "/home/ann/.local/share", "/home/ann/.cache",
          "/home/ann/Pictures"}},
        {"every variable absolute, trailing slashes dropped",
         {{"HOME", "/home/ann"},
          {"XDG_CONFIG_HOME", "/c/"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CACHE_HOME", "/k"},
          {"XDG_PICTURES_DIR", "/p//"}},
         {"/home/ann", "/c", "/d", "/k", "/p"}},
        {"empty and relative values are ignored",
         {{"HOME", "/home/ann/"},
          {"XDG_CONFIG_HOME", ""},
          {"XDG_DATA_HOME", "data"},
          {"XDG_CACHE_HOME", "./cache"},
          {"XDG_PICTURES_DIR", "~/Pictures"}},
         {"/home/ann", "/home/ann/.config", "/home/ann/.local/share", "/home/ann/.cache",
          "/home/ann/Pictures"}},
        {"no usable HOME: only absolute variables give folders",
         {{"HOME", "relative"}, {"XDG_CACHE_HOME", "/k"}},
         {"", "", "", "/k", ""}},
    };
    for (const Case& c : cases) {
        const XdgDirs d = resolve(c.env);
        EXPECT_EQ(d.home, c.expected.home) << c.what;
        EXPECT_EQ(d.config, c.expected.config) << c.what;
        EXPECT_EQ(d.data, c.expected.data) << c.what;
        EXPECT_EQ(d.cache, c.expected.cache) << c.what;
        EXPECT_EQ(d.pictures, c.expected.pictures) << c.what;
    }
}

TEST(XdgDirs, PicturesComeFromUserDirsAfterTheVariable) {
    const Env home{{"HOME", "/home/ann"}};
    const std::string_view file = "# written by xdg-user-dirs-update\n"
                                  "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                  "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // Bilder differs from the built-in Pictures, so falling back to the default instead of reading
    // the file would fail here.
    EXPECT_EQ(resolve(home, file).pictures, "/home/ann/Bilder");
    Env withVariable = home;
    withVariable["XDG_PICTURES_DIR"] = "/srv/shots";
    EXPECT_EQ(resolve(withVariable, file).pictures, "/srv/shots");
}

// Calls the line parser directly, because through resolve an ignored line would end as
// /home/ann/Pictures, just like the first case, which is accepted. Here nullopt keeps the two
// apart.
TEST(XdgDirs, UserDirsLinesThatNameNoUsableFolderAreIgnored) {
    struct Case {
        const char* text;
        std::optional<std::string> pictures;
    };
    // A value counts only when it is quoted on both sides and starts with a slash or with $HOME as
    // a whole word. Escaped quotes are unescaped, a trailing slash goes, and the later of two
    // lines wins, so A then B gives /home/ann/B.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"", "/home/ann/Pictures"},
        {"  XDG_PICTURES_DIR=\"/media/photos/\"\n", "/media/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"", "/home/ann/My \"Shots\""},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"", "/home/ann/B"},
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},     // a disabled folder
        {"XDG_PICTURES_DIR=\"$HOME/\"", "/home/ann"},    // the same
        {"XDG_PICTURES_DIR=\"$HOMEX/a\"", std::nullopt}, // not $HOME
        {"XDG_PICTURES_DIR=\"Pictures\"", std::nullopt}, // relative
        {"XDG_PICTURES_DIR=\"$HOME/Pictures", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},
        {"# XDG_PICTURES_DIR=\"/x\"", std::nullopt},
        {"XDG_PICTURES_DIRS=\"/x\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picturesFromUserDirs(c.text, "/home/ann"), c.pictures) << c.text;
    }
    // With no home, $HOME can't be expanded; simply dropping it would give "/P", a folder at the
    // root of the file system.
    EXPECT_EQ(picturesFromUserDirs("XDG_PICTURES_DIR=\"$HOME/P\"", ""), std::nullopt);
}

} // namespace
} // namespace kestrava
