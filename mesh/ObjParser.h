// The OBJ text reader without GL or files: bytes in, the file's record lists
// and each kept group's triangle corners as index triples out. Expanding the
// corners into a group's own lists is ObjGroupBuilder's job. The parser keeps
// its buffers between calls so that reading many files costs no fresh memory.
#pragma once

#include "math/Vec3.h"
#include "mesh/Material.h"
#include "mesh/PlainArray.h"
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

// Stands for "this corner has no texture coordinate / normal"; no real entry
// can have it, since OBJ numbers above 2^32 - 1 are refused.
inline constexpr std::uint32_t kNoObjRecord = 0xFFFFFFFFu;

// One vertex token of a face, as a triangle corner: 0-based indices into the
// record lists, each checked while parsing, so expanding it never reads
// outside a list. 12 bytes: the "has" flags are read from the indices.
struct FaceVertex {
    std::uint32_t positionIndex = 0;
    std::uint32_t texCoordIndex = kNoObjRecord;
    std::uint32_t normalIndex = kNoObjRecord;

    bool hasTexCoord() const { return texCoordIndex != kNoObjRecord; }
    bool hasNormal() const { return normalIndex != kNoObjRecord; }
};

// The records of the whole file and the corners of every kept group, end to
// end, in file order; three per triangle, quads already split.
struct ObjParse {
    PlainArray<Vec3> vertexRecords;
    PlainArray<Vec3> normalRecords;
    PlainArray<TexCoord> texCoordRecords;
    PlainArray<FaceVertex> corners;
    std::vector<ObjGroupSpan> groups;
};

// "Fire..." gives Fire, "Glass..." gives Glass, anything else Metal.
MaterialKind materialKindFromName(std::string_view name);

class ObjParser {
  public:
    // The result stays valid until the next call. Groups without a triangle
    // are left out; faces before the first `g` are dropped; a face with an
    // index that points at no record adds nothing.
    const ObjParse& parse(std::string_view text);

  private:
    bool parseFaceVertex(const char* begin, const char* end, FaceVertex& out) const;
    void addFace(const char* begin, const char* end);

    ObjParse result_;
};

} // namespace kestrava
