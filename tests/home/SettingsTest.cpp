// settings.ini and the best score's file as text: what the game writes reads
// back the same; each bad value costs only itself, with one warning naming
// its key; a file that is not settings text at all gives the defaults.
#include "home/Settings.h"
#include "home/BestScore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kestrava {
namespace {

Settings changedEverywhere() {
    Settings s;
    s.options = {2.0f, 1.0f, 0.3f, 1.0f};
    s.windowWidth = 800;
    s.windowHeight = 600;
    s.fullscreen = true;
    s.volume = 0.7f;
    s.muted = true;
    s.musicVolume = 0.4f;
    return s;
}

TEST(Settings, WhatIsWrittenReadsBackTheSame) {
    Settings odd = changedEverywhere();
    odd.options[2] = 0.123456789f; // a dragged slider: any float in [0, 1]
    // The two mutes apart, each way round: neither is read into the other.
    odd.muted = false;
    odd.musicMuted = true;
    for (const Settings& s : {Settings{}, changedEverywhere(), odd}) {
        const ParsedSettings parsed = parseSettings(formatSettings(s));
        EXPECT_EQ(parsed.unusable, "");
        EXPECT_TRUE(parsed.warnings.empty());
        EXPECT_EQ(parsed.settings, s) << formatSettings(s);
    }
    // Options never set stay unset: the game's own defaults then hold.
    EXPECT_EQ(formatSettings(Settings{}).find("skybox"), std::string::npos);
}

TEST(Settings, EachBadValueIsIgnoredWithOneWarningAndTheRestKept) {
    const std::string good = formatSettings(changedEverywhere());
    // The bad lines follow the good text, whose last section is [sound].
    const std::string secondLine =
        "line " + std::to_string(std::count(good.begin(), good.end(), '\n') + 2);
    struct Case {
        std::string line;
        std::string key;
    };
    const Case cases[] = {
        {"[window]\nwidth = 12", "window.width"},
        {"[window]\nwidth = 99999", "window.width"},
        {"[window]\nheight = 600px", "window.height"},
        {"[window]\nheight = ", "window.height"},
        {"[window]\nfullscreen = maybe", "window.fullscreen"},
        {"[sound]\nvolume = 1.5", "sound.volume"},
        {"[sound]\nvolume = -0.1", "sound.volume"},
        {"[sound]\nvolume = nan", "sound.volume"},
        {"[sound]\nvolume = 0,5", "sound.volume"},
        {"[sound]\nmuted = 2", "sound.muted"},
        {"[sound]\nmusic_volume = 1.1", "sound.music_volume"},
        {"[sound]\nmusic_volume = loud", "sound.music_volume"},
        {"[sound]\nmusic_muted = 1 0", "sound.music_muted"},
        {"[options]\nskybox = two", "options.skybox"},
        {"[options]\nenemy_spawn_rate = -1", "options.enemy_spawn_rate"},
        {"[options]\nshow_fires = inf", "options.show_fires"},
        {"[options]\nshow_flames = 1", "options.show_flames"},
        {"width = 640", "sound.width"},
        {"[window]\njust some words", secondLine},
    };
    for (const Case& c : cases) {
        // The bad line comes last, so it would override the good value.
        const ParsedSettings parsed = parseSettings(good + c.line + "\n");
        EXPECT_EQ(parsed.unusable, "") << c.line;
        ASSERT_EQ(parsed.warnings.size(), 1u) << c.line;
        EXPECT_EQ(parsed.warnings[0].key, c.key) << c.line;
        EXPECT_FALSE(parsed.warnings[0].reason.empty());
        EXPECT_EQ(parsed.settings, changedEverywhere()) << c.line;
    }
}

TEST(Settings, HandEditedTextIsRead) {
    const ParsedSettings parsed = parseSettings("; my settings\r\n"
                                                "  [ window ]  \r\n"
                                                "width=1024\r\n"
                                                "\theight =\t768 \r\n"
                                                "fullscreen = yes\r\n"
                                                "# louder later\n"
                                                "[sound]\n"
                                                "volume = 0.66\n"
                                                "[options]\n"
                                                "player_model = 1");
    EXPECT_TRUE(parsed.warnings.empty());
    Settings expected;
    expected.windowWidth = 1024;
    expected.windowHeight = 768;
    expected.fullscreen = true;
    expected.volume = 0.7f; // kept in tenths
    expected.options[3] = 1.0f;
    EXPECT_EQ(parsed.settings, expected);
}

TEST(Settings, TextThatIsNotSettingsGivesTheDefaultsWithOneReason) {
    for (const std::string& bytes : {std::string(), std::string(" \n\r\n\t"),
                                     std::string("\x7f"
                                                 "ELF\x02\x01\x01",
                                                 7),
                                     std::string("[window]\nwidth = 800\n\0\0\0", 23)}) {
        const ParsedSettings parsed = parseSettings(bytes);
        EXPECT_NE(parsed.unusable, "");
        EXPECT_TRUE(parsed.warnings.empty());
        EXPECT_EQ(parsed.settings, Settings{});
    }
}

// A number with the white space people and other systems write around it
// counts; anything else in the file is damage, never a smaller number.
TEST(BestScore, OnlyOneWholeNumberCounts) {
    struct Case {
        std::string text;
        std::optional<unsigned> best;
    };
    const Case cases[] = {
        {"120\n", 120u},
        {"0", 0u},
        {"4294967295\n", 4294967295u},
        {"4294967296\n", {}},
        {"", {}},
        {"\n", {}},
        {"12 \n", 12u},
        {"-5\n", {}},
        {"+5\n", {}},
        {"12\n\n", 12u},
        {"1e3\n", {}},
        {std::string("12\0", 3), {}},
        {"1234\r\n", 1234u},
        {" 1234", 1234u},
        {"\t7\r\n", 7u},
        {"12 34\n", {}},
        {"\r\n", {}},
        {"\xEF\xBB\xBF"
         "5\n",
         {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseBestScore(c.text), c.best) << c.text;
    }
    EXPECT_EQ(parseBestScore(formatBestScore(98765)), 98765u);
}

} // namespace
} // namespace kestrava
