// Vec3 and Mat4 arithmetic: defaults, product order, the pivoting inverse
// (including its early return on a zero pivot), blend and direction transform.
#include "MathTestUtil.h"

#include "math/Mat4.h"
#include "math/Transforms.h"
#include "math/Vec3.h"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

using test::expectNear;
using test::fromRows;

TEST(Vec3Test, DefaultsIndexingAndArithmetic) {
    EXPECT_EQ(Vec3(), Vec3(0, 0, 0));
    EXPECT_EQ(Vec3(1, 2, 3) - Vec3(4, 6, 8), Vec3(-3, -4, -5));
    EXPECT_EQ(Vec3(1, 2, 3) + Vec3(4, 6, 8), Vec3(5, 8, 11));

    Vec3 v(1, 2, 3);
    v[0] = 7;
    v[2] = 9;
    EXPECT_EQ(v, Vec3(7, 2, 9));
    // Add-assign hands back the receiver, so chained adds accumulate in it.
    (v += Vec3(1, 1, 1)) += Vec3(10, 20, 30);
    EXPECT_EQ(v, Vec3(18, 23, 40));
}

TEST(Mat4Test, DefaultIsIdentityAndRowsAreCopies) {
    const Mat4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(m.at(r, c), r == c ? 1.0 : 0.0);
        }
    }
    Mat4 w;
    w[1][3] = 5;
    Vec4 row = w.row(1);
    row[3] = 99;
    EXPECT_EQ(w.at(1, 3), 5);
    EXPECT_EQ(w.row(1), Vec4(0, 1, 0, 5));
}

TEST(Mat4Test, ProductAppliesTheRightOperandFirst) {
    const Mat4 t = translation({1, 2, 3});
    const Mat4 r = rotationDegrees(90, 'z');
    // Rotating the origin leaves it there; the translation then moves it.
    expectNear(test::applyToPoint(t * r, {0, 0, 0}), {1, 2, 3}, 1e-15);
    // The other order rotates the translated point: (1, 2, 3) -> (-2, 1, 3).
    expectNear(test::applyToPoint(r * t, {0, 0, 0}), {-2, 1, 3}, 1e-15);

    const Mat4 a = fromRows({1, 2, 0, 0, 0, 1, 0, 0, 3, 0, 1, 0, 0, 0, 0, 1});
    const Mat4 b = fromRows({0, 1, 0, 0, 1, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_EQ(a * b, fromRows({2, 1, 0, 4, 1, 0, 0, 2, 0, 3, 1, 0, 0, 0, 0, 1}));
}

struct InverseCase {
    const char* name;
    Mat4 m;
    Mat4 expected;
    double tolerance;
};

class InverseTest : public ::testing::TestWithParam<InverseCase> {};

TEST_P(InverseTest, MatchesExpected) {
    const InverseCase& c = GetParam();
    const Mat4 before = c.m;
    expectNear(c.m.inverse(), c.expected, c.tolerance);
    EXPECT_EQ(c.m, before);
}

const Mat4 kTurn = rotationDegrees(30, 'x') * rotationDegrees(-50, 'y') * rotationDegrees(70, 'z');

INSTANTIATE_TEST_SUITE_P(
    Mat4, InverseTest,
    ::testing::Values(
        InverseCase{"Identity", Mat4(), Mat4(), 0.0},
        InverseCase{"RotationIsTransposed", kTurn, test::transposed(kTurn), 1e-14},
        // Needs row exchanges: the largest first-column entry is in row 2.
        InverseCase{"PivotsOnLargestEntry",
                    fromRows({0, 2, 1, 0, 1, 1, 0, 3, 3, 0, 1, 1, 0, 1, 0, 1}),
                    fromRows({-2 / 3.0, -1, 2 / 3.0, 7 / 3.0, -1 / 3.0, -1, 1 / 3.0, 8 / 3.0,
                              5 / 3.0, 2, -2 / 3.0, -16 / 3.0, 1 / 3.0, 1, -1 / 3.0, -5 / 3.0}),
                    1e-14},
        // A zero first column stops before any reduction: the identity comes back.
        InverseCase{"ZeroFirstColumnGivesIdentity",
                    fromRows({0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 1, 1, 1}), Mat4(), 0.0},
        // |2| ties with |-2|: row 0 stays the pivot. Column 1 repeats column 0,
        // so the reduction stops at column 1 and the companion shows which row
        // was used (row 1 as pivot would give rows (0,-.5,0,0) and (0,.5,1,0)).
        InverseCase{"EqualMagnitudesKeepUpperRow",
                    fromRows({2, 2, 1, 0, -2, -2, 3, 0, 1, 1, 0, 5, 0, 0, 1, 1}),
                    fromRows({0.5, 0, 0, 0, 1, 1, 0, 0, -0.5, 0, 1, 0, 0, 0, 0, 1}), 0.0}),
    [](const ::testing::TestParamInfo<InverseCase>& info) { return info.param.name; });

TEST(Mat4Test, BlendIsElementWiseWithoutReorthonormalising) {
    const Mat4 a = translation({2, 4, 6});
    const Mat4 b = rotationDegrees(90, 'z');
    EXPECT_EQ(a.blend(b, 0.0f), a);
    EXPECT_EQ(a.blend(b, 1.0f), b);
    EXPECT_EQ(Mat4().blend(a, 0.5f), translation({1, 2, 3}));
    // Halfway between +90 and -90 degrees about z: the x-y block collapses to
    // zero, which no rotation does.
    const Mat4 mid = b.blend(rotationDegrees(-90, 'z'), 0.5f);
    expectNear(mid, fromRows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), 1e-15);
}

TEST(Mat4Test, TransformDirectionIgnoresTranslationAndBottomRow) {
    const Mat4 m = fromRows({1, 2, 3, 100, 4, 5, 6, 200, 7, 8, 9, 300, 11, 12, 13, 14});
    EXPECT_EQ(transformDirection(m, {0, 0, 1}), Vec3(3, 6, 9));
    EXPECT_EQ(transformDirection(m, {1, -1, 2}), Vec3(5, 11, 17));
}

} // namespace
} // namespace kestrava
