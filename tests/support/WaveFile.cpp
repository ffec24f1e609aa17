// RIFF chunks walked by hand: the writer's format tag 0xFFFE (extensible)
// carries the real one in the first two bytes of its sub-format.
#include "WaveFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kestrava::testing {

namespace {

// Little-endian, so the last byte is taken first: 44 AC 00 00 gives 0xAC44, or 44100. The unsigned
// cast stops bytes above 0x7F from spreading their sign. The caller makes sure the bytes exist.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kFloat = 3;
constexpr std::uint32_t kExtensible = 0xFFFE;

} // namespace

bool readWaveFile(const std::string& path, Recording& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), {}};
    // The size test comes first because compare() throws when its position lies beyond the string.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file (" + std::to_string(b.size()) + " bytes)";
        return false;
    }
    std::uint32_t format = 0;
    int channels = 0;
    int bits = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        std::size_t size = le(b, at + 4, 4);
        at += 8;
        if (id == "fmt " && size >= 16 && at + size <= b.size()) {
            format = le(b, at, 2);
            channels = static_cast<int>(le(b, at + 2, 2));
            out.rate = static_cast<int>(le(b, at + 4, 4));
            bits = static_cast<int>(le(b, at + 14, 2));
            // The sub-format starts 24 bytes into the chunk, so its first two bytes need a size of
            // at least 26.
            if (format == kExtensible && size >= 26) {
                format = le(b, at + 24, 2);
            }
        } else if (id == "data") {
            // A size of 0 or one running past the file is replaced by what is left of the file.
            if (size == 0 || at + size > b.size()) {
                size = b.size() - at;
            }
            const bool pcm16 = format == kPcm && bits == 16;
            const bool float32 = format == kFloat && bits == 32;
            // The format chunk has to come before the data: until it is read, format and bits are
            // 0 and the file is refused here.
            if ((!pcm16 && !float32) || channels < 1 || channels > 2) {
                error = "format " + std::to_string(format) + ", " + std::to_string(bits) +
                        " bits, " + std::to_string(channels) + " channels";
                return false;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(channels * bits / 8);
            out.channels = channels;
            out.samples.assign(static_cast<std::size_t>(channels), {});
            // A partial last frame is dropped: 10 bytes at 4 per frame give 2 frames.
            for (std::size_t f = 0; f + 1 <= size / frameBytes; ++f) {
                for (int c = 0; c < channels; ++c) {
                    const std::size_t s =
                        at + f * frameBytes + static_cast<std::size_t>(c * bits / 8);
                    float v = 0.0f;
                    if (float32) {
                        // The bits are copied, not converted, as they already are the float.
                        const std::uint32_t raw = le(b, s, 4);
                        std::memcpy(&v, &raw, sizeof v);
                    } else {
                        // The cast to 16 bits brings the sign back: 0xFFFF reads as 65535 and
                        // becomes -1, and 0x8000 gives exactly -1.0.
                        v = static_cast<float>(static_cast<std::int16_t>(le(b, s, 2))) / 32768.0f;
                    }
                    out.samples[static_cast<std::size_t>(c)].push_back(v);
                }
            }
            return true;
        }
        // Chunks start on even offsets, so one of 5 bytes is followed by a pad byte and takes 6.
        at += size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

} // namespace kestrava::testing
