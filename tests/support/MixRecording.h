// The mix as OpenAL Soft's wave writer records it, for tests that must hear
// a sound really play: the writer set up for this process, and the RIFF file
// it wrote read back per channel (16-bit integer or 32-bit float PCM, plain
// or extensible; Python's wave module refuses the extensible kind). It plays
// nothing itself.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace kestrava::testing {

struct Recording {
    int channels = 0;
    int rate = 0;
    // samples[c][i]: channel c (0 left, 1 right) at frame i, in [-1, 1].
    std::vector<std::vector<float>> samples;

    std::size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
    // The loudest channel's magnitude at frame i.
    float peak(std::size_t i) const;
    // Root mean square of channel c over frames [from, to).
    double rms(int c, std::size_t from, std::size_t to) const;
};

// Points OpenAL Soft at a wave-writer config recording to `wav`, in a fresh
// folder; must run before the process opens its first device.
std::filesystem::path recordMixInto(const std::filesystem::path& dir);

// False when the file is missing or not a PCM WAV file.
bool readWav(const std::filesystem::path& path, Recording& out);

// A sound begins where a frame is louder than `level` after at least
// `silence` seconds with none (or at the start of the recording).
struct Burst {
    double start = 0.0; // seconds from the start of the recording
    double length = 0.0;
};
std::vector<Burst> findBursts(const Recording& rec, float level, double silence);

} // namespace kestrava::testing
