// The sound player on the real OpenAL (run with ALSOFT_DRIVERS=null) and
// libvorbisfile: every decoded byte reaches the buffer, a missing or foreign
// file leaves the sound empty and harmless, a second play overlaps the first
// on a source of its own, blasts sound where they are placed, and the gain
// is the listener's.
#include "audio/AudioDevice.h"
#include "audio/SoundPlayer.h"

#include <AL/al.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

const std::string kShot = std::string(KESTRAVA_DATA_DIR) + "ELSHOT.ogg";

// The byte count ov_read delivers for the whole file, counted independently.
long decodedBytes(const std::string& path, int& channels, long& rate) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        return -1;
    }
    channels = ov_info(&vf, -1)->channels;
    rate = ov_info(&vf, -1)->rate;
    char chunk[4096];
    long total = 0;
    int section = 0;
    for (long got; (got = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &section)) > 0;) {
        total += got;
    }
    ov_clear(&vf);
    return total;
}

// The player on a device of its own, closed after the player's names.
class Effects : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(device.start()) << "no OpenAL device: run with ALSOFT_DRIVERS=null";
        player.init();
    }

    AudioDevice device;
    SoundPlayer player;
};

TEST_F(Effects, LoadOggUploadsEveryByteTheDecoderReturned) {
    player.loadOgg(Sound::Shot, kShot);
    int channels = 0;
    long rate = 0;
    const long expected = decodedBytes(kShot, channels, rate);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(static_cast<long>(player.pcm(Sound::Shot).size()), expected);
    EXPECT_EQ(player.format(Sound::Shot), channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16);
    EXPECT_EQ(player.frequency(Sound::Shot), rate);

    ALint size = 0;
    ALint frequency = 0;
    ALint attached = 0;
    alGetBufferi(player.buffer(Sound::Shot), AL_SIZE, &size);
    alGetBufferi(player.buffer(Sound::Shot), AL_FREQUENCY, &frequency);
    player.playShot();
    alGetSourcei(player.sources()[0], AL_BUFFER, &attached);
    EXPECT_EQ(size, expected);
    EXPECT_EQ(frequency, rate);
    EXPECT_EQ(static_cast<ALuint>(attached), player.buffer(Sound::Shot));
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Effects, MissingOrForeignFileLeavesTheSoundEmptyAndPlayHarmless) {
    const fs::path dir = fs::temp_directory_path() / ("kestrava-sound-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "text.ogg") << "not an ogg stream";
    {
        std::ifstream in(kShot, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::ofstream(dir / "short.ogg", std::ios::binary) << bytes.substr(0, 60);
    }
    for (const fs::path& path : {dir / "absent.ogg", dir / "text.ogg", dir / "short.ogg"}) {
        player.loadOgg(Sound::Shot, path.string());
        EXPECT_TRUE(player.pcm(Sound::Shot).empty()) << path;
        player.playShot();
    }
    fs::remove_all(dir);
}

ALint stateOf(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

ALfloat offsetOf(ALuint source) {
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

TEST_F(Effects, ShotsOverlapOnTheirOwnSourcesAndTheOldestMakesRoom) {
    player.loadOgg(Sound::Shot, kShot);
    const auto& sources = player.sources();
    player.playShot();
    // Moved on by hand rather than by waiting for the mixer, which a busy
    // machine may not have run yet: a restart then shows as a step back.
    alSourcef(sources[0], AL_SEC_OFFSET, 0.1f);
    const ALfloat first = offsetOf(sources[0]);
    ASSERT_EQ(stateOf(sources[0]), AL_PLAYING);
    ASSERT_GT(first, 0.05f);
    player.playShot();
    EXPECT_EQ(stateOf(sources[0]), AL_PLAYING) << "the first shot plays on";
    EXPECT_GE(offsetOf(sources[0]), first) << "and is not restarted";
    EXPECT_EQ(stateOf(sources[1]), AL_PLAYING);
    EXPECT_LT(offsetOf(sources[1]), first);
    // With every source busy, the shot started longest ago gives way.
    for (int i = 2; i < SoundPlayer::kSources; ++i) {
        player.playShot();
    }
    player.playShot();
    EXPECT_LT(offsetOf(sources[0]), first) << "the oldest restarted";
    for (ALuint source : sources) {
        EXPECT_EQ(stateOf(source), AL_PLAYING);
    }
}

TEST_F(Effects, BlastPlaysItsOwnSoundWhereItIsPlacedAndGainIsTheListeners) {
    player.loadOgg(Sound::Shot, kShot);
    player.loadOgg(Sound::Blast, std::string(KESTRAVA_DATA_DIR) + "BLAST.ogg");
    ASSERT_FALSE(player.pcm(Sound::Blast).empty());
    EXPECT_NE(player.buffer(Sound::Blast), player.buffer(Sound::Shot));
    player.playBlast(-30.0, 2.0, -40.0);
    const ALuint source = player.sources()[0];
    ALint buffer = 0;
    ALint relative = 0;
    ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSourcei(source, AL_BUFFER, &buffer);
    alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    EXPECT_EQ(static_cast<ALuint>(buffer), player.buffer(Sound::Blast));
    EXPECT_EQ(relative, AL_TRUE);
    EXPECT_EQ(x, -30.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(z, -40.0f);
    // A shot reusing a blast's source sounds centred again.
    for (int i = 0; i < SoundPlayer::kSources; ++i) {
        player.playShot();
    }
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, 0.0f);

    for (float gain : {0.0f, 0.3f, 1.0f}) {
        player.setGain(gain);
        ALfloat listener = -1.0f;
        alGetListenerf(AL_GAIN, &listener);
        EXPECT_FLOAT_EQ(listener, gain);
    }
    player.setGain(1.0f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

} // namespace
} // namespace kestrava
