// The OBJ text reader without GL or files: bytes in, expanded triangle corners
// out, grouped by `g` records with a material kind each. It keeps its buffers
// between calls so that reading many files costs no fresh memory.
#pragma once

#include "math/Vec3.h"
#include "mesh/LargeAllocation.h"
#include "mesh/Material.h"
#include "mesh/TexCoord.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrava {

// A run of corners [firstCorner, firstCorner + cornerCount) forming one group.
struct ObjGroupSpan {
    std::size_t firstCorner = 0;
    std::size_t cornerCount = 0;
    MaterialKind kind = MaterialKind::Metal;
};

template <typename T> using LargeVector = std::vector<T, LargeAllocator<T>>;

// Corners of every kept group, end to end, in file order; three per triangle.
struct ObjCorners {
    LargeVector<Vec3> positions;
    LargeVector<Vec3> normals;
    LargeVector<TexCoord> texCoords;
    std::vector<ObjGroupSpan> groups;
};

// "Fire..." gives Fire, "Glass..." gives Glass, anything else Metal.
MaterialKind materialKindFromName(std::string_view name);

class ObjParser {
  public:
    // The result stays valid until the next call. Groups without a triangle
    // are left out; faces before the first `g` are dropped.
    const ObjCorners& parse(std::string_view text);

  private:
    // The indices of one face token, 0-based, already checked against the lists.
    struct FaceVertex {
        std::uint32_t positionIndex = 0;
        std::uint32_t texCoordIndex = 0;
        std::uint32_t normalIndex = 0;
        bool hasTexCoord = true;
        bool hasNormal = true;
    };

    bool parseFaceVertex(const char* begin, const char* end, FaceVertex& out) const;
    void addFace(const char* begin, const char* end);
    void addCorners(const FaceVertex& a, const FaceVertex& b, const FaceVertex& c);

    LargeVector<Vec3> vertexRecords_;
    LargeVector<Vec3> normalRecords_;
    LargeVector<TexCoord> texCoordRecords_;
    ObjCorners result_;
};

} // namespace kestrava
