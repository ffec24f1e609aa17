// The logic of an options row: knob position, hit test, grabbing and
// dragging, and the value as printed. Drawing lives with the renderer. A
// choice compares and prints as unsigned, as every range in use starts at 0.
#include "game/Option.h"

#include "game/GameState.h"
#include "render/PanelLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

namespace kestrava {

namespace {

Option* grabbed = nullptr;

// Truncation toward zero that stays defined for any float, NaN included.
int truncateToInt(double v) {
    if (!(v > static_cast<double>(INT_MIN) && v < static_cast<double>(INT_MAX))) {
        return 0;
    }
    return static_cast<int>(v);
}

// max - min without the overflow of int subtraction.
float range(int min, int max) {
    return static_cast<float>(static_cast<double>(max) - static_cast<double>(min));
}

} // namespace

Option::Option(const OptionEntry& entry, GameState& state) : entry_(&entry), state_(&state) {}

int& Option::choice() const {
    return state_->*entry_->choice;
}

float& Option::slider() const {
    return state_->*entry_->slider;
}

float Option::knobX() const {
    float f = 0.0f;
    if (kind() == OptionKind::Slider) {
        f = slider();
    } else if (max() != min()) {
        f = static_cast<float>(choice()) / range(min(), max());
    }
    return panel::kTrackLeft + panel::kTrackWidth * f;
}

bool Option::hitTest(int row, float frameHeight, double px, double py) const {
    // Measured from the knob's tip, which sits on the track.
    const int knobX = truncateToInt(this->knobX());
    const int knobY = truncateToInt(panel::rowY(row, frameHeight));
    const double dx = px - knobX;
    const double dy = py - knobY;
    return dx * dx + dy * dy < panel::kHitRadiusSquared;
}

void Option::grab() {
    grabbed = this;
}

void Option::release() {
    grabbed = nullptr;
}

Option* Option::grabbedOption() {
    return grabbed;
}

void Option::drag(float dx) {
    if (kind() == OptionKind::Slider) {
        float v = slider() + dx / panel::kTrackWidth;
        // Written as "not above" and "not below" so a NaN lands on an end too.
        if (!(v > 0.0f)) {
            v = 0.0f;
        }
        if (!(v < 1.0f)) {
            v = 1.0f;
        }
        slider() = v;
        return;
    }
    dragAccumulator_ += dx;
    if (max() == min()) {
        return;
    }
    const float step = panel::kTrackWidth / range(min(), max());
    int& value = choice();
    // At an end the accumulator keeps growing: the way back needs the excess
    // dragged off first.
    if (dragAccumulator_ > step) {
        if (static_cast<unsigned>(value) < static_cast<unsigned>(max())) {
            value += 1;
            dragAccumulator_ = 0.0f;
        }
    } else if (dragAccumulator_ < -step) {
        if (static_cast<unsigned>(value) > static_cast<unsigned>(min())) {
            value -= 1;
            dragAccumulator_ = 0.0f;
        }
    }
}

void Option::step(int direction) {
    const int by = direction < 0 ? -1 : 1;
    if (kind() == OptionKind::Slider) {
        float& value = slider();
        // In tenths, so 0.55 steps to 0.6 or 0.5 and repeated steps never drift.
        const double tenths = std::isfinite(value) ? value * 10.0 : 0.0;
        const double next =
            by > 0 ? std::floor(tenths + 1e-4) + 1.0 : std::ceil(tenths - 1e-4) - 1.0;
        value = static_cast<float>(std::clamp(next, 0.0, 10.0) / 10.0);
        return;
    }
    const long next = static_cast<long>(choice()) + by;
    if (next >= min() && next <= max()) {
        choice() = static_cast<int>(next);
    }
}

float Option::value() const {
    return kind() == OptionKind::Slider ? slider() : static_cast<float>(choice());
}

bool Option::setValue(float v) {
    // Written as "not inside" so a NaN is refused too.
    if (kind() == OptionKind::Slider) {
        if (!(v >= 0.0f && v <= 1.0f)) {
            return false;
        }
        slider() = v;
        return true;
    }
    if (!(v >= static_cast<float>(min()) && v <= static_cast<float>(max())) ||
        v != static_cast<float>(truncateToInt(v))) {
        return false;
    }
    choice() = truncateToInt(v);
    return true;
}

std::string Option::valueText() const {
    std::ostringstream text;
    if (kind() == OptionKind::Slider) {
        text.setf(std::ios::fixed);
        text.precision(2);
        text << slider();
    } else {
        text << static_cast<unsigned>(choice());
    }
    return text.str();
}

} // namespace kestrava
