// The one OpenAL device of the process and its context: opened and made
// current by start, closed by stop, at times the owner chooses (the shell's
// start-up and its written-out shutdown), never in static destruction. The
// context is current for every thread, so the music's thread plays through
// it too. Without a sound card start answers false and nothing is current:
// every al* call then does nothing and the game is silent. It makes no
// sources or buffers; the effects and the music make and delete their own.
#pragma once

#include <AL/alc.h>

namespace kestrava {

class AudioDevice {
  public:
    AudioDevice() = default;
    // A device left running by a test that returns early still closes.
    ~AudioDevice() { stop(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default device and makes a context on it current. True when
    // one runs (also when it already did); false leaves nothing open.
    bool start();
    // Destroys the context and closes the device. Sources and buffers made
    // on it must be deleted first, or OpenAL keeps them to complain about.
    void stop();
    bool running() const { return context_ != nullptr; }

  private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
};

} // namespace kestrava
