// Which corner slots may share one vertex when a group is drawn by index.
#include "mesh/SharedCorners.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrava {
namespace {

using Indices = std::vector<std::uint32_t>;

// Two triangles over a square: corners 3 and 4 repeat corners 2 and 1.
struct Square {
    std::vector<float> positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0};
    std::vector<float> normals = std::vector<float>(18, 0.0f);
    std::vector<float> texCoords = {0, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1};

    Square() {
        for (int i = 0; i < 6; ++i) {
            normals[3 * i + 2] = 1.0f;
        }
    }
};

TEST(SharedCorners, RepeatedCornersNameTheirFirstSlotInEveryCopy) {
    const Square s;
    EXPECT_EQ(sharedCornerIndices(s.positions, s.normals, s.texCoords, 6, 1),
              (Indices{0, 1, 2, 2, 1, 5}));
    // Copies repeat the first copy's floats; each names slots of its own copy.
    std::vector<float> p;
    std::vector<float> n;
    std::vector<float> t;
    for (int c = 0; c < 2; ++c) {
        p.insert(p.end(), s.positions.begin(), s.positions.end());
        n.insert(n.end(), s.normals.begin(), s.normals.end());
        t.insert(t.end(), s.texCoords.begin(), s.texCoords.end());
    }
    EXPECT_EQ(sharedCornerIndices(p, n, t, 6, 2), (Indices{0, 1, 2, 2, 1, 5, 6, 7, 8, 8, 7, 11}));
}

TEST(SharedCorners, AnyDifferingFloatKeepsCornersApart) {
    struct Case {
        const char* what;
        int array; // 0 positions, 1 normals, 2 texture coordinates
        int index; // the float of corner 3 to change
        float value;
    };
    for (const Case& c :
         {Case{"position", 0, 10, 1.5f}, Case{"normal", 1, 9, 1.0f},
          Case{"texture coordinate", 2, 7, 0.5f}, Case{"negative zero", 0, 11, -0.0f}}) {
        Square s;
        std::vector<float>* arrays[] = {&s.positions, &s.normals, &s.texCoords};
        (*arrays[c.array])[static_cast<std::size_t>(c.index)] = c.value;
        EXPECT_EQ(sharedCornerIndices(s.positions, s.normals, s.texCoords, 6, 1),
                  (Indices{0, 1, 2, 3, 1, 5}))
            << c.what;
    }
}

TEST(SharedCorners, ArraysShorterThanTheCountsGiveNoIndices) {
    const Square s;
    EXPECT_TRUE(sharedCornerIndices(s.positions, s.normals, s.texCoords, 7, 1).empty());
    EXPECT_TRUE(sharedCornerIndices(s.positions, s.normals, s.texCoords, 6, 2).empty());
    EXPECT_TRUE(sharedCornerIndices(s.positions, s.normals, {}, 6, 1).empty());
    EXPECT_TRUE(sharedCornerIndices(s.positions, s.normals, s.texCoords, 6, 0).empty());
}

// A morph target may use the index only where it keeps every sharing: the
// blast's shards part in the target, and one parted corner must say no.
TEST(SharedCorners, AMorphTargetSharesAlikeOnlyWhereEveryNamedSlotMatches) {
    const Square s;
    const Indices first = {0, 1, 2, 2, 1, 5};
    struct Case {
        const char* what;
        int slot;    // -1: no change
        bool normal; // change the normal rather than the position
        bool expected;
    };
    const Case cases[] = {
        {"unchanged", -1, false, true},
        {"a slot named by another moves", 2, false, false},
        {"a repeat moves", 3, false, false},
        {"a repeat turns", 4, true, false},
        {"a slot nobody repeats moves", 5, false, true},
    };
    for (const Case& c : cases) {
        std::vector<float> p = s.positions;
        std::vector<float> n = s.normals;
        if (c.slot >= 0) {
            (c.normal ? n : p)[3 * static_cast<std::size_t>(c.slot)] += 0.5f;
        }
        EXPECT_EQ(cornersShareAlike(first, p, n), c.expected) << c.what;
    }
    EXPECT_FALSE(cornersShareAlike({}, s.positions, s.normals));
    EXPECT_FALSE(cornersShareAlike(Indices{0, 1, 2, 2, 1, 6}, s.positions, s.normals));
    EXPECT_FALSE(cornersShareAlike(first, std::vector<float>(15), s.normals));
}

} // namespace
} // namespace kestrava
