// One group of a mesh: its triangles as corner lists (only when read from OBJ
// text), the GPU buffers built from them, 50 instance slots, a material and an
// optional morph target. Reading files and drawing happen elsewhere.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"
#include "mesh/Material.h"
#include "mesh/MaxInstances.h"
#include "mesh/MeshLoadFlags.h"
#include "mesh/SharedFloats.h"
#include "mesh/TexCoord.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kestrava {

// Column-major 4x4: element (row r, column c) sits at index c * 4 + r.
using InstanceMatrix = std::array<float, 16>;

inline constexpr InstanceMatrix kIdentityInstanceMatrix = {1, 0, 0, 0, 0, 1, 0, 0,
                                                           0, 0, 1, 0, 0, 0, 0, 1};

// A group's corner lists.
template <typename T> using CornerList = std::vector<T>;

// A value type: copying a group copies the buffer names and shares the
// retained arrays, which is safe because nothing ever releases either.
struct MeshGroup {
    MeshGroup() { instanceMatrices.fill(kIdentityInstanceMatrix); }

    std::array<InstanceMatrix, kMaxInstances> instanceMatrices;
    bool loaded = false;
    MeshLoadFlags flags;
    std::uint32_t positionBuffer = 0;
    std::uint32_t texCoordBuffer = 0;
    std::uint32_t normalBuffer = 0;
    std::uint32_t instanceIdBuffer = 0;
    // Every corner slot named by the first slot of its copy with the same
    // floats; 0 where none was made (the draw then takes the arrays in order).
    std::uint32_t indexBuffer = 0;
    // The first copy's part of that index; kept to check a morph target.
    std::vector<std::uint32_t> firstCorners;
    std::int32_t triangleCount = 0;
    std::int32_t vertexCount = 0;
    SharedFloats retainedPositions;
    SharedFloats retainedNormals;
    Material material;
    CornerList<Vec3> positions;
    CornerList<Vec3> normals;
    CornerList<TexCoord> texCoords;
    Vec3 boundsMin;
    Vec3 boundsMax;
    float extent = 0.0f;
    std::uint32_t morphPositionBuffer = 0;
    std::uint32_t morphNormalBuffer = 0;
    // The target shares corners wherever this group does, so the paired
    // draw may use the index too.
    bool morphByIndex = false;
    double percent = 0.0;

    // Box of `positions`; a group without positions keeps the box it has.
    void computeBounds();
    // Creates and fills the four GPU buffers from the corner lists, 50 copies
    // of each (needs a current GL context).
    void buildBuffers();
    // A slot outside 0..49 is ignored rather than written out of range.
    void setInstanceMatrix(int slot, const Mat4& m);
    // Stores p clamped to [0, 1].
    void setMorphPercent(float p);
};

} // namespace kestrava
