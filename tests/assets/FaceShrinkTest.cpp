// Small faces for reflections: their size, and block means to the nearest.
#include "assets/FaceShrink.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrava {
namespace {

// Checks how far a cube face is shrunk and what its pixels become. `shrunkFaceSize` picks a new
// side from a side and a limit, and `shrinkFace` averages square blocks of four-channel pixels
// down to a given side. The tests call the two separately, so the sides passed to `shrinkFace` are
// chosen by hand, including ones it must refuse.
TEST(FaceShrink, SizeIsTheLargestWholeFractionWithinTheLimit) {
    struct Case {
        int size;
        int limit;
        int expected;
    };
    // 512 / 8 gives 64, while 96 can only be halved to 48 because 64 does not divide it. 509 is
    // prime, so 1 is the only fraction left.
    for (const Case& c : {Case{512, 64, 64}, Case{1024, 64, 64}, Case{64, 64, 64}, Case{40, 64, 40},
                          Case{96, 64, 48}, Case{509, 64, 1}, Case{0, 64, 0}, Case{512, 0, 0}}) {
        EXPECT_EQ(shrunkFaceSize(c.size, c.limit), c.expected) << c.size << " " << c.limit;
    }
}

TEST(FaceShrink, EachPixelIsTheRoundedMeanOfItsBlock) {
    // 4 x 4 pixels into 2 x 2: each block's four pixels differ per channel.
    std::vector<unsigned char> face(4 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            unsigned char* p = &face[static_cast<std::size_t>((y * 4 + x) * 4)];
            p[0] = static_cast<unsigned char>(10 * x + 100 * (y / 2));   // 0,10 or 20,30 (+100)
            p[1] = static_cast<unsigned char>(y % 2 == 0 ? 0 : 255);     // mean 127.5 rounds up
            p[2] = static_cast<unsigned char>(x == 0 && y == 0 ? 3 : 0); // mean 0.75 rounds to 1
            p[3] = 255;
        }
    }
    const std::vector<unsigned char> small = shrinkFace(face.data(), 4, 2);
    ASSERT_EQ(small.size(), 2u * 2u * 4u);
    // Indexed as row, column, channel. Top left red is (0 + 10 + 0 + 10) / 4 = 5.
    const unsigned char expected[2][2][4] = {{{5, 128, 1, 255}, {25, 128, 0, 255}},
                                             {{105, 128, 0, 255}, {125, 128, 0, 255}}};
    for (int by = 0; by < 2; ++by) {
        for (int bx = 0; bx < 2; ++bx) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(small[static_cast<std::size_t>((by * 2 + bx) * 4 + c)],
                          expected[by][bx][c])
                    << bx << "," << by << " channel " << c;
            }
        }
    }
}

TEST(FaceShrink, NoFaceOrASizeThatDoesNotDivideGivesNothing) {
    const std::vector<unsigned char> face(6 * 6 * 4, 7);
    EXPECT_TRUE(shrinkFace(nullptr, 6, 3).empty());
    // 6 / 4 leaves a remainder, so no whole block fits.
    EXPECT_TRUE(shrinkFace(face.data(), 6, 4).empty());
    EXPECT_TRUE(shrinkFace(face.data(), 6, 0).empty());
    EXPECT_EQ(shrinkFace(face.data(), 6, 3), std::vector<unsigned char>(3 * 3 * 4, 7));
}

} // namespace
} // namespace kestrava
