// OpenGL's cube-map face orientation, both ways: the direction a face texel
// stands for, and the face and texture coordinates a direction looks up.
// Faces are indexed in loading order: +x, +y, +z, -x, -y, -z.
#pragma once

#include "tools/assetgen/V3.h"

#include <array>
#include <string>

namespace kestrava::assetgen {

constexpr int kCubeFaces = 6;
extern const std::array<const char*, kCubeFaces> kCubeFaceSuffixes; // "_positive_x", ...

// Direction (not normalised, major component +-1) of the point (s, t) of a
// face, s and t in [0, 1], t = 0 at the image's top row.
V3 cubeFaceDirection(int face, double s, double t);

struct CubeLookup {
    int face = 0;
    double s = 0.0;
    double t = 0.0;
};
// The face and (s, t) that GL samples for a direction (any length but zero).
CubeLookup cubeLookup(V3 direction);

} // namespace kestrava::assetgen
