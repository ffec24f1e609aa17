// The game's audio where OpenAL finds no device at all (a backend list that
// names none, as a machine without a sound card leaves it): start says so,
// nothing is current, and every effect and the music's thread run and stop
// without a sound or a fault.
#include "audio/Audio.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kestrava {
namespace {

const std::string kData = KESTRAVA_DATA_DIR;

// Before main: OpenAL Soft reads its backend list once.
const bool configured = [] { return setenv("ALSOFT_DRIVERS", "no-such-backend", 1) == 0; }();

TEST(NoAudioDevice, TheAudioRunsSilentAndStopsCleanly) {
    ASSERT_TRUE(configured);
    Audio audio;
    EXPECT_FALSE(audio.start());
    EXPECT_FALSE(audio.device().running());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(audio.effects().sources()[0], 0u);

    audio.effects().loadOgg(Sound::Shot, kData + "ELSHOT.ogg");
    audio.effects().loadOgg(Sound::Blast, kData + "BLAST.ogg");
    EXPECT_FALSE(audio.effects().pcm(Sound::Shot).empty()) << "decoded all the same";
    audio.effects().setGain(0.5f);
    audio.effects().setEffectsGain(0.5f);
    audio.effects().playShot();
    audio.effects().playBlast(1.0, 2.0, 3.0);

    audio.music().setTracks({kData + "stormy_music.ogg"});
    audio.music().start(false);
    audio.music().select(0);
    audio.music().setDimmed(true);
    for (int step = 0; step < 4; ++step) {
        audio.music().service(0.5);
    }
    EXPECT_EQ(audio.music().currentTrack(), 0);
    audio.music().stop();
    audio.music().start(true);
    audio.stop();
    EXPECT_FALSE(audio.music().started());
}

} // namespace
} // namespace kestrava
