// The Ogg Vorbis decoder over bytes: a table of damaged tracks each refused
// with its reason (and decoded, where it decodes at all, without a read
// outside the bytes: run under the sanitizers), the loop as the stream
// plays it, sample-exact and without a step at the seam, and the whole
// decode agreeing with the stream frame for frame.
#include "audio/OggDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace kestrava {
namespace {

std::vector<unsigned char> readData(const std::string& name) {
    std::ifstream in(std::string(KESTRAVA_DATA_DIR) + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where the last Ogg page starts.
std::size_t lastPage(const std::vector<unsigned char>& bytes) {
    for (std::size_t at = bytes.size() - 4; at > 0; --at) {
        if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4, "OggS")) {
            return at;
        }
    }
    return 0;
}

TEST(OggDecoder, DamagedTracksAreRefusedWithTheirReason) {
    const std::vector<unsigned char> track = readData("mars_music.ogg");
    ASSERT_GT(track.size(), 10000u);
    const auto cut = [&](std::size_t n) {
        return std::vector<unsigned char>(track.begin(),
                                          track.begin() + static_cast<std::ptrdiff_t>(n));
    };
    std::vector<unsigned char> noEnd = track;
    noEnd[lastPage(track) + 5] &=
        static_cast<unsigned char>(~0x04); // the last page's end-of-stream flag
    const std::string text = "[options]\nskybox = 2\n";
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* reason;
    } cases[] = {
        {"whole", track, ""},
        {"empty", {}, "the file is empty"},
        {"text", {text.begin(), text.end()}, "not an Ogg Vorbis stream of one or two channels"},
        {"headers only", cut(4000), "the stream holds no sound"},
        {"cut in a page", cut(track.size() / 2 + 7), "the file is cut short"},
        {"cut at a page's end", cut(lastPage(track)), "the file is cut short"},
        {"no end of stream", noEnd, "the file is cut short"},
        {"first bytes only", cut(20), "not an Ogg Vorbis stream of one or two channels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkOggTrack(c.bytes), c.reason);
        const DecodedSound d = decodeOgg(c.bytes);
        EXPECT_EQ(d.pcm.size() % 4, 0u);
        OggStream stream;
        if (stream.open(c.bytes)) {
            std::vector<unsigned char> chunk(1 << 16);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(stream.readLooping(chunk) % 4, 0u);
            }
        }
    }
}

// A mono clip without loop comments loops whole; its frames come round
// again exactly, with nothing lost or added at the seam.
TEST(OggDecoder, AStreamWithoutLoopCommentsLoopsWholeSampleExact) {
    const std::vector<unsigned char> shot = readData("ELSHOT.ogg");
    const DecodedSound whole = decodeOgg(shot);
    ASSERT_EQ(whole.channels, 1);
    ASSERT_GT(whole.pcm.size(), 1000u);
    OggStream stream;
    ASSERT_TRUE(stream.open(shot));
    EXPECT_EQ(stream.loop().start, 0);
    EXPECT_EQ(static_cast<std::size_t>(stream.loop().frames), whole.pcm.size() / 2);
    // In small reads, as the music thread makes them.
    std::vector<unsigned char> played;
    std::vector<unsigned char> chunk(1000);
    while (played.size() < 3 * whole.pcm.size()) {
        const std::size_t got = stream.readLooping(chunk);
        ASSERT_GT(got, 0u);
        played.insert(played.end(), chunk.begin(),
                      chunk.begin() + static_cast<std::ptrdiff_t>(got));
    }
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(
            std::equal(whole.pcm.begin(), whole.pcm.end(),
                       played.begin() + static_cast<std::ptrdiff_t>(round * whole.pcm.size())))
            << "round " << round;
    }
}

} // namespace
} // namespace kestrava
