// Volume steps, mute and their conversions; no sound is touched here.
#include "game/SoundLevel.h"

#include <algorithm>
#include <cmath>

namespace kestrava {

void SoundLevel::quieter() {
    tenths = std::max(0, tenths - 1);
    muted = false;
}

void SoundLevel::louder() {
    tenths = std::min(kSteps, tenths + 1);
    muted = false;
}

void SoundLevel::toggleMute() {
    muted = !muted;
}

float SoundLevel::gain() const {
    // Muting leaves tenths alone, so unmuting brings back the same level.
    return muted ? 0.0f : volume();
}

std::string SoundLevel::caption() const {
    // Multiplied before the integer division: 7 tenths give 700 / 10 = 70, where 7 / 10 first
    // would give 0.
    const std::string level = std::to_string(tenths * 100 / kSteps) + "%";
    return muted ? "off (" + level + ")" : level;
}

std::string mixCaption(const SoundLevel& effects, const SoundLevel& music) {
    if (effects.muted) {
        // The unmuted copy prints "70%" instead of a second "off"; music keeps its own switch.
        return "Sound off (effects " + SoundLevel{effects.tenths, false}.caption() + ", music " +
               music.caption() + ")";
    }
    return "Effects " + effects.caption() + ", music " + music.caption();
}

SoundLevel SoundLevel::fromSettings(float volume, bool muted) {
    SoundLevel level;
    level.muted = muted;
    // Infinities also keep the default full level; the mute flag is kept regardless.
    if (std::isfinite(volume)) {
        const long steps = std::lround(static_cast<double>(volume) * kSteps);
        // 0.68 becomes 6.8, then 7; 1.4 becomes 14, then 10.
        level.tenths = static_cast<int>(std::clamp(steps, 0L, static_cast<long>(kSteps)));
    }
    return level;
}

} // namespace kestrava
