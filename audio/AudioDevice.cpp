// Opening and closing the default OpenAL device. With no sound card OpenAL
// Soft prints its backends' complaints itself; nothing more is said here.
#include "audio/AudioDevice.h"

namespace kestrava {

bool AudioDevice::start() {
    if (running()) {
        return true;
    }
    device_ = alcOpenDevice(nullptr);
    if (device_ == nullptr) {
        return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
        stop();
        return false;
    }
    return true;
}

void AudioDevice::stop() {
    if (context_ != nullptr) {
        if (alcGetCurrentContext() == context_) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
}

} // namespace kestrava
