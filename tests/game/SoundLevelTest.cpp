// The loudness the player sets: tenths that stop at both ends, mute, the
// gain they give, the caption, and values coming back from a settings file.
#include "game/SoundLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kestrava {
namespace {

// One level is carried through the whole test, so the order of the steps matters: 10 tenths, down
// to 7, muted and unmuted, muted again, then 8 by louder() and at last 0.
TEST(SoundLevel, StepsStopAtTheEndsAndMuteSilencesWithoutLosingTheLevel) {
    SoundLevel level;
    EXPECT_FLOAT_EQ(level.gain(), 1.0f) << "full volume to start with";
    level.louder();
    EXPECT_EQ(level.tenths, 10);
    for (int i = 0; i < 3; ++i) {
        level.quieter();
    }
    EXPECT_FLOAT_EQ(level.gain(), 0.7f);
    EXPECT_EQ(level.caption(), "70%");
    level.toggleMute();
    // gain() is what is heard and drops to 0 when muted; volume() ignores the mute.
    EXPECT_EQ(level.gain(), 0.0f);
    EXPECT_FLOAT_EQ(level.volume(), 0.7f) << "the level is kept while muted";
    EXPECT_EQ(level.caption(), "off (70%)");
    level.toggleMute();
    EXPECT_FLOAT_EQ(level.gain(), 0.7f);
    level.toggleMute();
    level.louder();
    EXPECT_FALSE(level.muted) << "turning the volume unmutes";
    EXPECT_FLOAT_EQ(level.gain(), 0.8f);
    // Twelve steps down from 8 are four more than needed, so the level must stop at 0. The caption
    // is then "0%" and not "off", since nothing is muted.
    for (int i = 0; i < 12; ++i) {
        level.quieter();
    }
    EXPECT_EQ(level.tenths, 0);
    EXPECT_EQ(level.gain(), 0.0f);
    EXPECT_EQ(level.caption(), "0%");
}

// Muting the music changes only its own part of the text, while muting the effects puts "Sound
// off" in front of the whole and keeps both levels readable.
TEST(SoundLevel, TheReadoutShowsBothPartsAndTheMasterMute) {
    SoundLevel effects;
    SoundLevel music;
    effects.quieter();
    music.quieter();
    music.quieter();
    EXPECT_EQ(mixCaption(effects, music), "Effects 90%, music 80%");
    music.toggleMute();
    EXPECT_EQ(mixCaption(effects, music), "Effects 90%, music off (80%)");
    effects.toggleMute();
    EXPECT_EQ(mixCaption(effects, music), "Sound off (effects 90%, music off (80%))");
}

TEST(SoundLevel, StoredValuesComeBackAsTenths) {
    struct Case {
        float volume;
        bool muted;
        int tenths;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite volumes are clamped and rounded to the nearest tenth: 0.34 gives 3, 0.36 gives 4, 7.5
    // gives 10. NaN and both infinities give full volume, so -inf becomes 10 although -2 becomes
    // 0. The mute flag comes through unchanged.
    const Case cases[] = {
        {1.0f, false, 10}, {0.0f, true, 0},   {0.3f, false, 3},  {0.34f, false, 3},
        {0.36f, false, 4}, {-2.0f, false, 0}, {7.5f, false, 10}, {nan, false, 10},
        {inf, true, 10},   {-inf, false, 10},
    };
    for (const Case& c : cases) {
        const SoundLevel level = SoundLevel::fromSettings(c.volume, c.muted);
        EXPECT_EQ(level.tenths, c.tenths) << c.volume;
        EXPECT_EQ(level.muted, c.muted) << c.volume;
        // What is stored again is what was read, once it is in tenths.
        EXPECT_EQ(SoundLevel::fromSettings(level.volume(), level.muted).tenths, level.tenths);
    }
}

} // namespace
} // namespace kestrava
