// The device's one owner on the real OpenAL Soft, with its null backend (a
// device that mixes and plays, silently): start makes a context current on
// which a sound plays to its end, stop leaves none, and both repeat. The
// audio as a whole stops its music, its effects and the device in that
// order: OpenAL's own log, which names every source and buffer it has to
// delete for a context destroyed with them, stays silent.
#include "audio/AudioDevice.h"
#include "audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace kestrava {
namespace {

const std::string kData = KESTRAVA_DATA_DIR;

// OpenAL Soft reads these once, at its first device: before main, so
// whichever case runs first finds them set. Its warnings go to standard
// error, unbuffered.
const bool configured = [] {
    return setenv("ALSOFT_DRIVERS", "null", 1) == 0 && setenv("ALSOFT_LOGLEVEL", "2", 1) == 0;
}();

ALint stateOf(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

TEST(AudioDevice, StartPlaysThroughItsContextAndStopLeavesNoneAgainAndAgain) {
    ASSERT_TRUE(configured);
    AudioDevice device;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(device.start()) << round;
        EXPECT_TRUE(device.start()) << "a second start keeps the one running";
        EXPECT_TRUE(device.running());
        ASSERT_NE(alcGetCurrentContext(), nullptr);
        // A twentieth of a second of silence, played to its end by the mixer.
        const std::vector<short> samples(2205, 0);
        ALuint buffer = 0;
        ALuint source = 0;
        alGenBuffers(1, &buffer);
        alGenSources(1, &source);
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(short)), 44100);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcePlay(source);
        EXPECT_EQ(stateOf(source), AL_PLAYING);
        // No limit here: the test's own time limit ends a mixer that never runs.
        while (stateOf(source) == AL_PLAYING) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(stateOf(source), AL_STOPPED);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
        device.stop();
        EXPECT_FALSE(device.running());
        EXPECT_EQ(alcGetCurrentContext(), nullptr);
        device.stop();
    }
}

TEST(Audio, StopsTheMusicTheEffectsThenTheDeviceAndStartsAgain) {
    ASSERT_TRUE(configured);
    Audio audio;
    EXPECT_EQ(Audio::instance(), &audio);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(audio.start()) << round;
        audio.effects().loadOgg(Sound::Shot, kData + "ELSHOT.ogg");
        audio.effects().loadOgg(Sound::Blast, kData + "BLAST.ogg");
        audio.effects().playShot();
        audio.effects().playBlast(-10.0, 0.0, -10.0);
        audio.music().setTracks({kData + "stormy_music.ogg"});
        audio.music().start(true);
        audio.music().select(0);
        audio.stopMusic();
        EXPECT_FALSE(audio.music().started());
        EXPECT_TRUE(audio.device().running()) << "the effects play on until the audio stops";

        ::testing::internal::CaptureStderr();
        audio.stop();
        const std::string warned = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(audio.device().running());
        EXPECT_EQ(alcGetCurrentContext(), nullptr);
        EXPECT_EQ(audio.effects().sources()[0], 0u);
        EXPECT_EQ(warned.find("Deleted"), std::string::npos)
            << "OpenAL deleted what the audio left:\n"
            << warned;
        // Stopped, every call is harmless.
        audio.effects().playShot();
        audio.stop();
    }
}

} // namespace
} // namespace kestrava
