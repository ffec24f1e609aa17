// The sound player on the real OpenAL (run with ALSOFT_DRIVERS=null) and
// libvorbisfile: every decoded byte reaches the buffer, a missing or foreign
// file leaves the sound empty and harmless, and a second play restarts the
// one source.
#include "assets/SoundPlayer.h"

#include <AL/al.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

// Checks the sound player against two independent witnesses: a plain `ov_read` loop over the same
// file, and the properties OpenAL reports for the player's buffer and source. Each test makes its
// own player and calls `init`, then `loadOgg`, then, where needed, `play`.
const std::string kShot = std::string(KESTRAVA_DATA_DIR) + "ELSHOT.ogg";

// The byte count ov_read delivers for the whole file, counted independently.
long decodedBytes(const std::string& path, int& channels, long& rate) {
    OggVorbis_File vf;
    // The caller's check for a count above zero turns this -1 into a test failure.
    if (ov_fopen(path.c_str(), &vf) != 0) {
        return -1;
    }
    channels = ov_info(&vf, -1)->channels;
    rate = ov_info(&vf, -1)->rate;
    char chunk[4096];
    long total = 0;
    int section = 0;
    // Asks for little-endian, 16-bit, signed samples. `ov_read` returns 0 at the end and a
    // negative value on an error, and either ends the loop.
    for (long got; (got = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &section)) > 0;) {
        total += got;
    }
    ov_clear(&vf);
    return total;
}

TEST(Sound, LoadOggUploadsEveryByteTheDecoderReturned) {
    SoundPlayer player;
    player.init();
    ASSERT_NE(player.source(), 0u) << "no OpenAL device: run with ALSOFT_DRIVERS=null";
    player.loadOgg(kShot);
    int channels = 0;
    long rate = 0;
    const long expected = decodedBytes(kShot, channels, rate);
    ASSERT_GT(expected, 0);
    // Both sides count bytes, not samples: a 16-bit stereo frame is 4.
    EXPECT_EQ(static_cast<long>(player.pcm().size()), expected);
    EXPECT_EQ(player.format(), channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16);
    EXPECT_EQ(player.frequency(), rate);

    ALint size = 0;
    ALint frequency = 0;
    ALint attached = 0;
    alGetBufferi(player.buffer(), AL_SIZE, &size);
    alGetBufferi(player.buffer(), AL_FREQUENCY, &frequency);
    alGetSourcei(player.source(), AL_BUFFER, &attached);
    EXPECT_EQ(size, expected);
    EXPECT_EQ(frequency, rate);
    EXPECT_EQ(static_cast<ALuint>(attached), player.buffer());
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(Sound, MissingOrForeignFileLeavesTheSoundEmptyAndPlayHarmless) {
    const fs::path dir = fs::temp_directory_path() / ("kestrava-sound-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "text.ogg") << "not an ogg stream";
    {
        std::ifstream in(kShot, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Starts as a real Ogg stream, but 60 bytes cannot hold all three Vorbis headers.
        std::ofstream(dir / "short.ogg", std::ios::binary) << bytes.substr(0, 60);
    }
    SoundPlayer player;
    player.init();
    // One player takes all the files in turn, so a failed load must also leave it fit for the
    // next.
    for (const fs::path& path : {dir / "absent.ogg", dir / "text.ogg", dir / "short.ogg"}) {
        player.loadOgg(path.string());
        EXPECT_TRUE(player.pcm().empty()) << path;
        player.play();
    }
    fs::remove_all(dir);
}

TEST(Sound, PlayingAgainRestartsTheOneSource) {
    SoundPlayer player;
    player.init();
    player.loadOgg(kShot);
    player.play();
    // Long enough for the offset to pass the 0.05 s required below.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    ALint state = 0;
    ALfloat before = 0.0f;
    alGetSourcei(player.source(), AL_SOURCE_STATE, &state);
    alGetSourcef(player.source(), AL_SEC_OFFSET, &before);
    ASSERT_EQ(state, AL_PLAYING);
    ASSERT_GT(before, 0.05f);
    player.play();
    // Starts high, so a query that writes nothing fails the comparison below.
    ALfloat after = 1.0f;
    alGetSourcei(player.source(), AL_SOURCE_STATE, &state);
    alGetSourcef(player.source(), AL_SEC_OFFSET, &after);
    EXPECT_EQ(state, AL_PLAYING);
    // Had the second `play` been ignored, the offset would not have dropped below `before`.
    EXPECT_LT(after, before);
}

} // namespace
} // namespace kestrava
