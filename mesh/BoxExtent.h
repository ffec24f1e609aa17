// The largest side of an axis-aligned box, shared by the group box and the
// mesh box so both round the same way.
#pragma once

#include "math/Vec3.h"

namespace kestrava {

// Sides are taken in double precision and only the winner is narrowed; ">="
// keeps a later axis on a tie, which matters only for the bits of -0.
inline float boxExtent(const Vec3& boundsMin, const Vec3& boundsMax) {
    float extent = 0.0f;
    for (int a = 0; a < 3; ++a) {
        const double d = boundsMax[a] - boundsMin[a];
        if (d >= extent) {
            extent = static_cast<float>(d);
        }
    }
    return extent;
}

} // namespace kestrava
