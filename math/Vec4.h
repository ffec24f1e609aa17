// Four doubles: a matrix row handed out by value, or a rectangle
// (x, y, width, height). Indices 0..3 are not checked.
#pragma once

#include <array>

namespace kestrava {

struct Vec4 {
    std::array<double, 4> v{};

    constexpr Vec4() = default;
    constexpr Vec4(double a, double b, double c, double d) : v{a, b, c, d} {}

    constexpr double& operator[](int i) { return v[static_cast<std::size_t>(i)]; }
    constexpr double operator[](int i) const { return v[static_cast<std::size_t>(i)]; }

    constexpr bool operator==(const Vec4&) const = default;
};

} // namespace kestrava
