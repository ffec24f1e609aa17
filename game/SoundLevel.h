// The player's loudness: a level in tenths and a mute switch, the master gain
// they give, and the plain values the settings file keeps (volume 0.0 to 1.0,
// muted). It plays nothing and stores nothing; the controls and start-up hand
// the gain to the sound player.
#pragma once

#include <string>

namespace kestrava {

struct SoundLevel {
    static constexpr int kSteps = 10;

    int tenths = kSteps;
    bool muted = false;

    // A step down or up, stopping at silence and at full; either unmutes,
    // since a player who turns the volume wants to hear the change.
    void quieter();
    void louder();
    void toggleMute();

    float gain() const;
    float volume() const { return static_cast<float>(tenths) / kSteps; }
    // "Volume 70%", or "Sound off (volume 70%)" while muted.
    std::string caption() const;

    // From stored values: rounded to the nearest tenth and clamped; a value
    // that is not a number gives full volume.
    static SoundLevel fromSettings(float volume, bool muted);
};

} // namespace kestrava
