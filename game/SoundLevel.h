// The player's loudness of one part of the mix (the effects, the music): a
// level in tenths and a mute switch, the gain they give, the plain values the
// settings file keeps (volume 0.0 to 1.0, muted), and the readout of both
// parts. It plays nothing and stores nothing; the controls and start-up hand
// the gains to the sound and music players.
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
    // "70%", or "off (70%)" while muted.
    std::string caption() const;

    // From stored values: rounded to the nearest tenth and clamped; a value
    // that is not a number gives full volume.
    static SoundLevel fromSettings(float volume, bool muted);
};

// The readout: "Effects 70%, music 50%"; "Sound off (effects 70%, music 50%)"
// while everything is muted (the effects' switch is the master's).
std::string mixCaption(const SoundLevel& effects, const SoundLevel& music);

} // namespace kestrava
