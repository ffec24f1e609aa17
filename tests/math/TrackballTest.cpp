// The trackball's projection onto the ball (inside the disc, on and beyond its
// rim) seen through the vector a drag produces, and the degenerate drags that
// give no rotation at all.
#include "MathTestUtil.h"

#include "math/Trackball.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrava {
namespace {

struct DragCase {
    const char* name;
    double x1, y1, x2, y2, diameter;
    Vec3 expected;
};

class TrackballTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(TrackballTest, GivesPoint2CrossPoint1) {
    const DragCase& c = GetParam();
    Vec3 v(7, 7, 7);
    trackballVector(c.x1, c.y1, c.x2, c.y2, c.diameter, v.x, v.y, v.z);
    test::expectNear(v, c.expected, 1e-15);
}

const double kRoot075 = std::sqrt(0.75);

// From the centre, point 1 is (0, 0, 1) and the result is (qy, -qx, 0), which
// exposes where point 2 was projected.
INSTANTIATE_TEST_SUITE_P(
    Trackball, TrackballTest,
    ::testing::Values(
        DragCase{"RightIsMinusY", 0, 0, 10, 0, 100, {0, -0.2, 0}},
        DragCase{"DownIsPlusX", 0, 0, 0, 10, 100, {0.2, 0, 0}},
        DragCase{"DiameterScales", 0, 0, 10, 0, 200, {0, -0.1, 0}},
        DragCase{"InsideDisc", 0, 0, 25, 0, 100, {0, -0.5, 0}},
        DragCase{"BeyondRimClampsToRim", 0, 0, 80, 0, 100, {0, -1, 0}},
        DragCase{"DiagonalBeyondRim", 0, 0, 60, 80, 100, {0.8, -0.6, 0}},
        // Both points off the centre, so their heights on the ball count.
        DragCase{"TwoInsidePoints", 25, 0, 0, 25, 100, {0.5 * kRoot075, 0.5 * kRoot075, -0.25}},
        DragCase{"RimToInside", 80, 0, 0, 25, 100, {0, kRoot075, -0.5}},
        DragCase{"SamePoint", 30, -20, 30, -20, 100, {0, 0, 0}},
        DragCase{"OppositeRimPoints", -80, 0, 80, 0, 100, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

} // namespace
} // namespace kestrava
