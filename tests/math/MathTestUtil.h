// Helpers shared by the math tests: building a matrix from rows, applying it
// to a point, and comparing within a tolerance.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace kestrava::test {

inline Mat4 fromRows(std::initializer_list<double> values) {
    Mat4 m;
    int i = 0;
    for (double v : values) {
        m.set(i / 4, i % 4, v);
        ++i;
    }
    return m;
}

inline Mat4 transposed(const Mat4& m) {
    Mat4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            t.set(c, r, m.at(r, c));
        }
    }
    return t;
}

// M * (p, 1), keeping the first three components.
inline Vec3 applyToPoint(const Mat4& m, Vec3 p) {
    Vec3 out;
    for (int r = 0; r < 3; ++r) {
        out[r] = m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3);
    }
    return out;
}

inline void expectNear(const Mat4& actual, const Mat4& expected, double tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual.at(r, c), expected.at(r, c), tolerance)
                << "element (" << r << ", " << c << ")";
        }
    }
}

inline void expectNear(Vec3 actual, Vec3 expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace kestrava::test
