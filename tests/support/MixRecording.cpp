// The wave writer's config and a small RIFF reader: chunks walked by their
// sizes, "fmt " for the layout (the extensible form carries the real format
// tag in its sub-format), "data" for the frames.
#include "WaveRecording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace kestrava::testing {

namespace fs = std::filesystem;

namespace {

template <typename T> T readLe(const std::string& b, std::size_t at) {
    T v{};
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

} // namespace

float Recording::peak(std::size_t i) const {
    float p = 0.0f;
    for (const std::vector<float>& channel : samples) {
        p = std::max(p, std::fabs(channel[i]));
    }
    return p;
}

double Recording::rms(int c, std::size_t from, std::size_t to) const {
    const std::vector<float>& channel = samples[static_cast<std::size_t>(c)];
    to = std::min(to, channel.size());
    if (from >= to) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(channel[i]) * channel[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

fs::path recordMixInto(const fs::path& dir) {
    fs::create_directories(dir);
    const fs::path wav = dir / "mix.wav";
    std::ofstream(dir / "alsoft.conf")
        << "[general]\ndrivers=wave\n[wave]\nfile=" << wav.string() << "\n";
    // The environment's driver choice would win over the config file.
    ::unsetenv("ALSOFT_DRIVERS");
    ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    return wav;
}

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
            if (out.channels <= 0 || bytes == 0 || out.rate <= 0) {
                return false;
            }
            const auto channels = static_cast<std::size_t>(out.channels);
            out.samples.assign(channels, {});
            const std::size_t frameBytes = bytes * channels;
            for (std::size_t f = body; f + frameBytes <= body + size; f += frameBytes) {
                for (std::size_t c = 0; c < channels; ++c) {
                    const std::size_t s = f + c * bytes;
                    const float v = tag == 3 && bits == 32 ? readLe<float>(b, s)
                                    : bits == 16           ? readLe<std::int16_t>(b, s) / 32768.0f
                                                           : 0.0f;
                    out.samples[c].push_back(v);
                }
            }
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

std::vector<Burst> findBursts(const Recording& rec, float level, double silence) {
    std::vector<Burst> bursts;
    const auto quiet = static_cast<std::size_t>(silence * rec.rate);
    std::size_t last = 0;
    bool any = false;
    for (std::size_t i = 0; i < rec.frames(); ++i) {
        if (rec.peak(i) <= level) {
            continue;
        }
        if (!any || i - last > quiet) {
            bursts.push_back({static_cast<double>(i) / rec.rate, 0.0});
        }
        bursts.back().length = static_cast<double>(i) / rec.rate - bursts.back().start;
        last = i;
        any = true;
    }
    return bursts;
}

} // namespace kestrava::testing
