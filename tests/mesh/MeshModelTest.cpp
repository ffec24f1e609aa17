// The mesh model without GL: boxes and extents, instance slots and the morph
// blend.
#include "mesh/Mesh.h"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

// Makes a group with positions and a box only; normals and texture coordinates stay empty, which
// is enough for the box tests.
MeshGroup groupAt(std::vector<Vec3> positions) {
    MeshGroup g;
    g.positions.assign(positions.begin(), positions.end());
    g.computeBounds();
    return g;
}

TEST(MeshModel, BoxesAreTheUnionOfCornersAndGroups) {
    // The sides are 0, 4 and 2, so the extent is the y side.
    const MeshGroup flat = groupAt({{1, 2, 3}, {1, -2, 5}, {1, 0, 4}});
    EXPECT_EQ(flat.boundsMin, (Vec3{1, -2, 3}));
    EXPECT_EQ(flat.boundsMax, (Vec3{1, 2, 5}));
    EXPECT_EQ(flat.extent, 4.0f); // the x side is 0
    EXPECT_EQ(groupAt({{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}).extent, 0.0f);

    Mesh mesh;
    // Without groups the box collapses to zero. That zero box must not leak into the next
    // computation: after the append the minimum x has to be 1, not 0.
    mesh.computeBounds();
    EXPECT_EQ(mesh.boundsMin(), Vec3{});
    EXPECT_EQ(mesh.extent(), 0.0f);
    mesh.appendGroup(flat);
    mesh.computeBounds();
    EXPECT_EQ(mesh.boundsMin(), flat.boundsMin);
    EXPECT_EQ(mesh.boundsMax(), flat.boundsMax);
    mesh.appendGroup(groupAt({{-9, 0, 4}, {0, 1, 4}, {0, 0, 4}}));
    mesh.computeBounds();
    // The new group only pushes x down to -9; the other limits still come from the first one. The
    // sides are 10, 4 and 2.
    EXPECT_EQ(mesh.boundsMin(), (Vec3{-9, -2, 3}));
    EXPECT_EQ(mesh.boundsMax(), (Vec3{1, 2, 5}));
    EXPECT_EQ(mesh.extent(), 10.0f);
}

TEST(MeshModel, InstanceMatricesAreColumnMajorAndOnlyWrittenWhenLoaded) {
    Mesh mesh;
    mesh.appendGroup(MeshGroup{});
    Mat4 m;
    // The arguments are row, column, value, and the slot index is 4 * column + row: (0, 3) lands
    // in 12 and (1, 0) in 1. Row-major storage would put 0.5 in slot 4.
    m.set(0, 3, 5.0);
    m.set(1, 3, 6.0);
    m.set(2, 3, 7.0);
    m.set(1, 0, 0.5);
    mesh.setInstanceMatrix(4, m);
    EXPECT_EQ(mesh.group(0).instanceMatrices[4], kIdentityInstanceMatrix);

    mesh.markLoaded();
    mesh.setInstanceMatrix(4, m);
    // Valid slots are 0 to 49. Both calls must be ignored, and slot 49 is checked below for a
    // write that was clamped instead.
    mesh.setInstanceMatrix(50, m);
    mesh.setInstanceMatrix(-1, m);
    const InstanceMatrix& slot = mesh.group(0).instanceMatrices[4];
    EXPECT_EQ(slot[12], 5.0f);
    EXPECT_EQ(slot[13], 6.0f);
    EXPECT_EQ(slot[14], 7.0f);
    EXPECT_EQ(slot[1], 0.5f);
    EXPECT_EQ(mesh.group(0).instanceMatrices[3], kIdentityInstanceMatrix);
    EXPECT_EQ(mesh.group(0).instanceMatrices[49], kIdentityInstanceMatrix);
}

TEST(MeshModel, MorphPercentIsClamped) {
    Mesh mesh;
    mesh.appendGroup(MeshGroup{});
    mesh.appendGroup(MeshGroup{});
    // One value below the range, one above and one inside. 0.25 is exact in float and double, so
    // comparing with EXPECT_EQ is sound.
    const std::pair<float, double> cases[] = {{-0.5f, 0.0}, {1.7f, 1.0}, {0.25f, 0.25}};
    for (const auto& [in, expected] : cases) {
        mesh.setMorphPercent(in);
        EXPECT_EQ(mesh.group(0).percent, expected);
        EXPECT_EQ(mesh.group(1).percent, expected);
    }
}

} // namespace
} // namespace kestrava
