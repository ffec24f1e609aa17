// The shot really plays: OpenAL Soft's wave writer records the mix into a
// WAV file, which must hold one burst about as long as the decoded sound.
// Its own binary, because the writer is chosen before the first device opens.
#include "assets/SoundPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

struct Recording {
    int channels = 0;
    int rate = 0;
    std::vector<float> frames; // peak of |sample| over the channels of each frame
};

template <typename T> T readLe(const std::string& b, std::size_t at) {
    T v{};
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// Reads 16-bit integer or 32-bit float PCM, plain or extensible.
bool readWav(const fs::path& path, Recording& out) {
    std::ifstream in(path, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), {}};
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        return false;
    }
    int tag = 0;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        std::size_t size = readLe<std::uint32_t>(b, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            tag = readLe<std::uint16_t>(b, body);
            out.channels = readLe<std::uint16_t>(b, body + 2);
            out.rate = static_cast<int>(readLe<std::uint32_t>(b, body + 4));
            bits = readLe<std::uint16_t>(b, body + 14);
            if (tag == 0xFFFE && body + 26 <= b.size()) {
                tag = readLe<std::uint16_t>(b, body + 24);
            }
        } else if (id == "data") {
            if (size == 0 || body + size > b.size()) {
                size = b.size() - body;
            }
            const std::size_t bytes = static_cast<std::size_t>(bits / 8);
            if (out.channels <= 0 || bytes == 0) {
                return false;
            }
            const std::size_t frameBytes = bytes * static_cast<std::size_t>(out.channels);
            for (std::size_t f = body; f + frameBytes <= body + size; f += frameBytes) {
                float peak = 0.0f;
                for (std::size_t c = 0; c < static_cast<std::size_t>(out.channels); ++c) {
                    const std::size_t s = f + c * bytes;
                    const float v = tag == 3 && bits == 32 ? readLe<float>(b, s)
                                    : bits == 16           ? readLe<std::int16_t>(b, s) / 32768.0f
                                                           : 0.0f;
                    peak = std::max(peak, std::fabs(v));
                }
                out.frames.push_back(peak);
            }
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

TEST(SoundRecord, TheShotIsHeardInTheMix) {
    const fs::path dir =
        fs::temp_directory_path() / ("kestrava-record-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path wav = dir / "mix.wav";
    std::ofstream(dir / "alsoft.conf")
        << "[general]\ndrivers=wave\n[wave]\nfile=" << wav.string() << "\n";
    // The environment's driver choice would win over the config file.
    ::unsetenv("ALSOFT_DRIVERS");
    ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);

    double seconds = 0.0;
    {
        SoundPlayer player;
        player.init();
        player.loadOgg(std::string(KESTRAVA_DATA_DIR) + "ELSHOT.ogg");
        ASSERT_FALSE(player.pcm().empty());
        seconds = static_cast<double>(player.pcm().size()) / 2.0 / player.frequency();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        player.play();
        ALint state = AL_PLAYING;
        for (int i = 0; i < 300 && state == AL_PLAYING; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            alGetSourcei(player.source(), AL_SOURCE_STATE, &state);
        }
        EXPECT_EQ(state, AL_STOPPED);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The player closes its device when it goes, which finishes the
        // file's header.
    }

    Recording rec;
    ASSERT_TRUE(readWav(wav, rec));
    ASSERT_GT(rec.rate, 0);
    // Silence before the shot, one burst, silence after it.
    constexpr float kAudible = 0.01f;
    std::size_t first = rec.frames.size();
    std::size_t last = 0;
    float peak = 0.0f;
    for (std::size_t i = 0; i < rec.frames.size(); ++i) {
        if (rec.frames[i] > kAudible) {
            first = std::min(first, i);
            last = i;
        }
        peak = std::max(peak, rec.frames[i]);
    }
    ASSERT_LT(first, rec.frames.size()) << "the recording is silent";
    EXPECT_GT(first, static_cast<std::size_t>(rec.rate / 10)) << "sound before play";
    EXPECT_GT(peak, 0.1f);
    const double heard = static_cast<double>(last - first) / rec.rate;
    EXPECT_GT(heard, 0.5 * seconds);
    EXPECT_LT(heard, 1.1 * seconds);
    fs::remove_all(dir);
}

} // namespace
} // namespace kestrava
