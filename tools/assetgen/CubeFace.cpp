// The face table of OpenGL cube maps (inherited from RenderMan, hence its
// left-handed look): sc and tc per face, s = (sc/|ma| + 1)/2, t likewise.
#include "tools/assetgen/CubeFace.h"

#include <cmath>

namespace kestrava::assetgen {

// Converts between directions and face coordinates, with the suffixes in the same face order, so
// opposite faces are three indices apart. The two functions are inverses up to length, and a sign
// changed in one must change in the other: (2, 1, 0) looks up face 0 at (0.5, 0.25), which maps
// back to (1, 0.5, 0).
const std::array<const char*, kCubeFaces> kCubeFaceSuffixes = {
    "_positive_x", "_positive_y", "_positive_z", "_negative_x", "_negative_y", "_negative_z"};

V3 cubeFaceDirection(int face, double s, double t) {
    double sc = 2.0 * s - 1.0, tc = 2.0 * t - 1.0;
    switch (face) {
    case 0:
        return {1.0, -tc, -sc};
    case 1:
        return {sc, 1.0, tc};
    case 2:
        return {sc, -tc, 1.0};
    case 3:
        return {-1.0, -tc, sc};
    case 4:
        return {sc, -1.0, -tc};
    default:
        return {-sc, -tc, -1.0};
    }
}

CubeLookup cubeLookup(V3 d) {
    double ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    int face;
    double sc, tc, ma;
    // Ties go to x, then y: (1, 1, 1) is face 0. Any non-zero direction thus has ma above zero for
    // the division.
    if (ax >= ay && ax >= az) {
        ma = ax;
        face = d.x >= 0.0 ? 0 : 3;
        sc = d.x >= 0.0 ? -d.z : d.z;
        tc = -d.y;
    } else if (ay >= az) {
        ma = ay;
        face = d.y >= 0.0 ? 1 : 4;
        sc = d.x;
        tc = d.y >= 0.0 ? d.z : -d.z;
    } else {
        ma = az;
        face = d.z >= 0.0 ? 2 : 5;
        sc = d.z >= 0.0 ? d.x : -d.x;
        tc = -d.y;
    }
    return {face, (sc / ma + 1.0) * 0.5, (tc / ma + 1.0) * 0.5};
}

} // namespace kestrava::assetgen
