// The mix as the player would hear it, for tests that must hear a sound
// really play: OpenAL Soft's loopback device runs the real mixer, but only
// when asked and for exactly as many frames as asked, so a sound started
// between two renders begins at a known frame whatever the machine's load.
// It plays nothing itself.
#pragma once

#include <AL/alc.h>

#include <cstddef>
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

// A stereo loopback device and its context, made current on construction so
// that a SoundPlayer initialised afterwards plays into it; closed on
// destruction. Time in the mix passes only in render().
class LoopbackMix {
  public:
    static constexpr int kRate = 44100;

    LoopbackMix();
    ~LoopbackMix();
    LoopbackMix(const LoopbackMix&) = delete;
    LoopbackMix& operator=(const LoopbackMix&) = delete;

    // False when this OpenAL has no loopback device.
    bool opened() const { return context_ != nullptr; }
    // Mixes the next `seconds` (rounded to whole frames) onto the recording.
    void render(double seconds);
    // Seconds mixed so far: where the next sound started would begin.
    double now() const { return static_cast<double>(recording_.frames()) / kRate; }
    const Recording& recording() const { return recording_; }

  private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    Recording recording_;
};

// A sound begins where a frame is louder than `level` after at least
// `silence` seconds with none (or at the start of the recording).
struct Burst {
    double start = 0.0; // seconds from the start of the recording
    double length = 0.0;
};
std::vector<Burst> findBursts(const Recording& rec, float level, double silence);

} // namespace kestrava::testing
