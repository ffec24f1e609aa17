// Stub until the asset store lands.
#include "assets/Option.h"

namespace kestrava {

// Builds option records that point at the caller's int or float, so that variable has to outlive
// the option. A slider keeps the default kind and range; the interaction calls give fixed answers:
// no hit, nothing grabbed, empty text.
Option Option::choice(const std::string& caption, int* value, int min, int max) {
    Option o;
    o.kind_ = OptionKind::Choice;
    o.caption_ = caption;
    o.intValue_ = value;
    o.min_ = min;
    o.max_ = max;
    return o;
}
Option Option::slider(const std::string& caption, float* value) {
    Option o;
    o.caption_ = caption;
    o.floatValue_ = value;
    return o;
}
bool Option::hitTest(int, float, double, double) const {
    return false;
}
void Option::grab() {}
void Option::release() {}
Option* Option::grabbedOption() {
    return nullptr;
}
void Option::drag(float) {}
float Option::knobX() const {
    return 210.0f;
}
std::string Option::valueText() const {
    return {};
}

} // namespace kestrava
