// An explosion's 30-step morph and its age.
#include "game/Explosions.h"

#include <algorithm>

namespace kestrava {

namespace {
// A double step rounded into a float progress on every step: the sum reaches
// 1.0000002 after 25 steps and 1.2000000477 on the 30th, just past the end.
// A float step (0.04f) would fall short, at 1.1999999, and last 31 steps.
constexpr double kPercentStep = 0.04;
constexpr double kFinishedAbove = 1.2;
// The stage the 30th and last step shows: 29 steps of 0.04.
constexpr float kLastShown = 1.16f;
} // namespace

void Explosion::start(Vec3 position) {
    percent_ = 0.0f;
    shownPercent_ = 0.0f;
    position_ = position;
}

void Explosion::step() {
    shownPercent_ = percent_;
    percent_ = static_cast<float>(percent_ + kPercentStep);
    if (percent_ > kFinishedAbove) {
        finished_ = true;
    }
}

float Explosion::age() const {
    return std::min(shownPercent_ / kLastShown, 1.0f);
}

} // namespace kestrava
