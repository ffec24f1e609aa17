// The game's sound as one owner: the device, the effects and the music,
// started together and stopped in the order OpenAL needs (the music's thread
// first, then every source and buffer, then the context they live in). The
// shell owns the one the player hears and ends it in its shutdown;
// instance() finds it for the game's sound rules, null where there is none
// (a check without a window, the shot tool), and the game is then silent.
// It knows nothing of the game's files, state or settings.
#pragma once

#include "audio/AudioDevice.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundPlayer.h"

namespace kestrava {

class Audio {
  public:
    // The newest one made is the instance until it goes.
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio* instance();

    // Opens the device and makes the effects' sources on it. False without
    // a device: everything then works, silently.
    bool start();
    // Ends the music's thread and deletes its sources: the exit's first
    // step, as soon as the window is gone.
    void stopMusic();
    // The music, the effects, then the device; start may follow again.
    void stop();

    AudioDevice& device() { return device_; }
    SoundPlayer& effects() { return effects_; }
    MusicPlayer& music() { return music_; }

  private:
    AudioDevice device_;
    SoundPlayer effects_;
    MusicPlayer music_;
};

} // namespace kestrava
