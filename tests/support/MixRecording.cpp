// The loopback device (an OpenAL Soft extension, looked up at run time) and
// the measures tests take of what it mixed.
#include "MixRecording.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace kestrava::testing {

// The frame must lie below frames(): channels are indexed without a check and are taken to be
// equally long. With no channels the result is 0.
float Recording::peak(std::size_t i) const {
    float p = 0.0f;
    for (const std::vector<float>& channel : samples) {
        p = std::max(p, std::fabs(channel[i]));
    }
    return p;
}

double Recording::rms(int c, std::size_t from, std::size_t to) const {
    const std::vector<float>& channel = samples[static_cast<std::size_t>(c)];
    // Only the upper end is clamped. A `from` at or past the end then falls to the empty case
    // below, which also keeps the division from seeing zero frames.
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

LoopbackMix::LoopbackMix() {
    // Extension entry points: looked up, as the headers declare no prototypes.
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    // Leaving early keeps context_ null, so opened() reports false and render() does nothing.
    if (open == nullptr || (device_ = open(nullptr)) == nullptr) {
        return;
    }
    // Pairs of key and value ended by 0. Float and stereo must agree with render(), which hands
    // over a buffer of two floats per frame.
    const ALCint attributes[] = {ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FREQUENCY,
                                 kRate,
                                 0};
    context_ = alcCreateContext(device_, attributes);
    if (context_ != nullptr) {
        alcMakeContextCurrent(context_);
    }
    recording_.channels = 2;
    recording_.rate = kRate;
    recording_.samples.assign(2, {});
}

LoopbackMix::~LoopbackMix() {
    // The order matters: a context must not be current when it is destroyed, and the device is
    // closed only after its context is gone.
    if (context_ != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
    }
}

void LoopbackMix::render(double seconds) {
    static const auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (context_ == nullptr || renderSamples == nullptr) {
        return;
    }
    // 0.5 s gives 22050 frames; 0.00001 s is 0.441 of a frame and gives none.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * kRate));
    std::vector<float> interleaved(frames * 2);
    renderSamples(device_, interleaved.data(), static_cast<ALCsizei>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        // Both channels grow together, since frames() measures channel 0 alone.
        recording_.samples[0].push_back(interleaved[2 * i]);
        recording_.samples[1].push_back(interleaved[2 * i + 1]);
    }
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
        // With quiet = 100 and loud frames 50, 120 and 300, frame 120 comes 70 after the last and
        // extends the first burst, while 300 comes 180 after and opens a second.
        if (!any || i - last > quiet) {
            bursts.push_back({static_cast<double>(i) / rec.rate, 0.0});
        }
        // The length runs to the latest loud frame, so a burst of one loud frame has length 0.
        bursts.back().length = static_cast<double>(i) / rec.rate - bursts.back().start;
        last = i;
        any = true;
    }
    return bursts;
}

} // namespace kestrava::testing
