// The logic of an options row: knob position, hit test, grabbing and
// dragging, and the value as printed. Drawing lives with the renderer. A
// choice compares and prints as unsigned, as every range in use starts at 0.
#include "game/Option.h"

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

float optionRowY(int row, float frameHeight) {
    return frameHeight - 20.0f * static_cast<float>(row) - 50.0f;
}

Option Option::choice(const std::string& key, const std::string& caption, int* value, int min,
                      int max) {
    Option o;
    o.kind_ = OptionKind::Choice;
    o.key_ = key;
    o.caption_ = caption;
    o.intValue_ = value;
    o.min_ = min;
    o.max_ = max;
    return o;
}

Option Option::slider(const std::string& key, const std::string& caption, float* value) {
    Option o;
    o.key_ = key;
    o.caption_ = caption;
    o.floatValue_ = value;
    return o;
}

float Option::knobX() const {
    float f = 0.0f;
    if (kind_ == OptionKind::Slider && floatValue_ != nullptr) {
        f = *floatValue_;
    } else if (kind_ == OptionKind::Choice && intValue_ != nullptr && max_ != min_) {
        f = static_cast<float>(*intValue_) / range(min_, max_);
    }
    return 210.0f + 300.0f * f;
}

bool Option::hitTest(int row, float frameHeight, double px, double py) const {
    // Measured from the knob's tip, which sits on the track.
    const int knobX = truncateToInt(this->knobX());
    const int knobY = truncateToInt(optionRowY(row, frameHeight));
    const double dx = px - knobX;
    const double dy = py - knobY;
    return dx * dx + dy * dy < 125.0;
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
    if (kind_ == OptionKind::Slider) {
        if (floatValue_ == nullptr) {
            return;
        }
        float v = *floatValue_ + dx / 300.0f;
        // Written as "not above" and "not below" so a NaN lands on an end too.
        if (!(v > 0.0f)) {
            v = 0.0f;
        }
        if (!(v < 1.0f)) {
            v = 1.0f;
        }
        *floatValue_ = v;
        return;
    }
    if (intValue_ == nullptr) {
        return;
    }
    dragAccumulator_ += dx;
    if (max_ == min_) {
        return;
    }
    const float step = 300.0f / range(min_, max_);
    const auto value = static_cast<unsigned>(*intValue_);
    // At an end the accumulator keeps growing: the way back needs the excess
    // dragged off first.
    if (dragAccumulator_ > step) {
        if (value < static_cast<unsigned>(max_)) {
            *intValue_ += 1;
            dragAccumulator_ = 0.0f;
        }
    } else if (dragAccumulator_ < -step) {
        if (value > static_cast<unsigned>(min_)) {
            *intValue_ -= 1;
            dragAccumulator_ = 0.0f;
        }
    }
}

void Option::step(int direction) {
    const int by = direction < 0 ? -1 : 1;
    if (kind_ == OptionKind::Slider) {
        if (floatValue_ == nullptr) {
            return;
        }
        // In tenths, so 0.55 steps to 0.6 or 0.5 and repeated steps never drift.
        const double tenths = std::isfinite(*floatValue_) ? *floatValue_ * 10.0 : 0.0;
        const double next =
            by > 0 ? std::floor(tenths + 1e-4) + 1.0 : std::ceil(tenths - 1e-4) - 1.0;
        *floatValue_ = static_cast<float>(std::clamp(next, 0.0, 10.0) / 10.0);
        return;
    }
    if (intValue_ == nullptr) {
        return;
    }
    const long next = static_cast<long>(*intValue_) + by;
    if (next >= min_ && next <= max_) {
        *intValue_ = static_cast<int>(next);
    }
}

float Option::value() const {
    if (kind_ == OptionKind::Slider && floatValue_ != nullptr) {
        return *floatValue_;
    }
    if (kind_ == OptionKind::Choice && intValue_ != nullptr) {
        return static_cast<float>(*intValue_);
    }
    return 0.0f;
}

bool Option::setValue(float v) {
    // Written as "not inside" so a NaN is refused too.
    if (kind_ == OptionKind::Slider && floatValue_ != nullptr) {
        if (!(v >= 0.0f && v <= 1.0f)) {
            return false;
        }
        *floatValue_ = v;
        return true;
    }
    if (kind_ == OptionKind::Choice && intValue_ != nullptr) {
        if (!(v >= static_cast<float>(min_) && v <= static_cast<float>(max_)) ||
            v != static_cast<float>(truncateToInt(v))) {
            return false;
        }
        *intValue_ = truncateToInt(v);
        return true;
    }
    return false;
}

std::string Option::valueText() const {
    std::ostringstream text;
    if (kind_ == OptionKind::Slider && floatValue_ != nullptr) {
        text.setf(std::ios::fixed);
        text.precision(2);
        text << *floatValue_;
    } else if (kind_ == OptionKind::Choice && intValue_ != nullptr) {
        text << static_cast<unsigned>(*intValue_);
    }
    return text.str();
}

} // namespace kestrava
