// Translation, principal-axis rotations (their handedness, the degree
// conversion, the lower-case axis rule) and the axis-angle rotation with its
// small-vector cut-off.
#include "MathTestUtil.h"

#include "math/Transforms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrava {
namespace {

using test::applyToPoint;
using test::expectNear;

// applyToPoint never reads the bottom row, so the whole matrix is compared as well. The offsets
// sit in the last column, one in each of the first three rows.
TEST(TransformsTest, TranslationMovesPointsAndKeepsTheBottomRow) {
    const Mat4 t = translation({1, 2, 3});
    EXPECT_EQ(applyToPoint(t, {0, 0, 0}), Vec3(1, 2, 3));
    EXPECT_EQ(t, test::fromRows({1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}));
}

// The name becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits and underscores.
struct AxisCase {
    const char* name;
    double degrees;
    char axis;
    Vec3 from;
    Vec3 to;
};

class RotationDegreesTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(RotationDegreesTest, TurnsRightHanded) {
    const AxisCase& c = GetParam();
    // The tolerance is needed because pi is rounded: the cosine of 90 degrees comes out near
    // 6e-17, not 0.
    expectNear(applyToPoint(rotationDegrees(c.degrees, c.axis), c.from), c.to, 1e-15);
}

// Each positive quarter turn takes one axis to the next in the order x, y, z, x. About y that
// means z goes to x, so x reaches z only with -90.
INSTANTIATE_TEST_SUITE_P(
    Transforms, RotationDegreesTest,
    ::testing::Values(AxisCase{"ZTakesXToY", 90, 'z', {1, 0, 0}, {0, 1, 0}},
                      AxisCase{"XTakesYToZ", 90, 'x', {0, 1, 0}, {0, 0, 1}},
                      AxisCase{"YTakesZToX", 90, 'y', {0, 0, 1}, {1, 0, 0}},
                      AxisCase{"MinusYTakesXToZ", -90, 'y', {1, 0, 0}, {0, 0, 1}},
                      AxisCase{"HalfTurnX", 180, 'x', {0, 1, 2}, {0, -1, -2}}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

// Compared exactly, since any tolerance would hide a difference in the last bit.
TEST(TransformsTest, DegreesAreMultipliedByPiBeforeDividing) {
    // 33 * pi / 180 and 33 / 180 * pi differ in the last bit, and so do their
    // sines; the first is the one the game's angles are built on.
    EXPECT_EQ(rotationDegrees(33, 'z'), rotationRadians(0.5759586531581288, 'z'));
}

TEST(TransformsTest, OnlyLowerCaseAxesRotate) {
    // The angles are not zero, so an identity result can only come from the axis being refused.
    // The axis is printed as a number because '\0' would not show.
    for (char axis : {'X', 'Y', 'Z', 'w', '\0'}) {
        EXPECT_EQ(rotationRadians(1.0, axis), Mat4()) << "axis " << int(axis);
        EXPECT_EQ(rotationDegrees(45, axis), Mat4()) << "axis " << int(axis);
    }
}

// The direction of v is the axis and its length the angle in radians: {0, -0.2, 0} is 0.2 about
// minus y, the same as -0.2 about y.
struct AxisAngleCase {
    const char* name;
    Vec3 v;
    Mat4 expected;
    double tolerance;
};

class AxisAngleTest : public ::testing::TestWithParam<AxisAngleCase> {};

TEST_P(AxisAngleTest, BuildsExpectedMatrix) {
    const AxisAngleCase& c = GetParam();
    // Filled with nines because a fresh Mat4 is already the identity: a call that returned early
    // without writing out would otherwise pass the Zero and JustBelowCutOff cases.
    Mat4 out = test::fromRows({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    axisAngleRotation(c.v.x, c.v.y, c.v.z, out);
    expectNear(out, c.expected, c.tolerance);
}

// Below the cut-off the tolerance is 0, so even an off-diagonal 0.99e-6 would fail. At the cut-off
// 1e-15 is far smaller than sin(1e-6), so an identity would fail there.
INSTANTIATE_TEST_SUITE_P(
    Transforms, AxisAngleTest,
    ::testing::Values(AxisAngleCase{"Zero", {0, 0, 0}, Mat4(), 0.0},
                      AxisAngleCase{"JustBelowCutOff", {0, 0.99e-6, 0}, Mat4(), 0.0},
                      // At exactly 1e-6 the rotation is built: sin(1e-6) shows off-diagonal.
                      AxisAngleCase{"AtCutOff", {1e-6, 0, 0}, rotationRadians(1e-6, 'x'), 1e-15},
                      AxisAngleCase{"AboutX", {0.3, 0, 0}, rotationRadians(0.3, 'x'), 1e-15},
                      AxisAngleCase{"AboutMinusY", {0, -0.2, 0}, rotationRadians(-0.2, 'y'), 1e-15},
                      AxisAngleCase{"AboutZ", {0, 0, 2.5}, rotationRadians(2.5, 'z'), 1e-15}),
    [](const ::testing::TestParamInfo<AxisAngleCase>& info) { return info.param.name; });

TEST(TransformsTest, AxisAngleAboutSkewAxisFollowsRodrigues) {
    // A unit vector, as 1/9 + 4/9 + 4/9 = 1, so scaling it by the angle gives a vector exactly
    // that long.
    const Vec3 axis(1 / 3.0, 2 / 3.0, 2 / 3.0);
    const double angle = 0.7;
    Mat4 r;
    axisAngleRotation(axis.x * angle, axis.y * angle, axis.z * angle, r);
    // The axis stays put; a perpendicular u goes to cos*u + sin*(axis x u).
    expectNear(applyToPoint(r, axis), axis, 1e-15);
    // Perpendicular to the axis, as 2/9 + 2/9 - 4/9 = 0, which makes the formula's term along the
    // axis vanish. Turning the wrong way would flip the sign of the sine part.
    const Vec3 u(2 / 3.0, 1 / 3.0, -2 / 3.0);
    const Vec3 axisCrossU(-2 / 3.0, 2 / 3.0, -1 / 3.0);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    expectNear(applyToPoint(r, u),
               {c * u.x + s * axisCrossU.x, c * u.y + s * axisCrossU.y, c * u.z + s * axisCrossU.z},
               1e-15);
}

} // namespace
} // namespace kestrava
