// Expanding a group's corner indices into positions, normals and texture
// coordinates. The indices were checked by the parser; a missing texture
// coordinate or normal reads as zeros.
#include "mesh/ObjGroupBuilder.h"

namespace kestrava {

MeshGroup makeObjGroup(const ObjParse& parse, const ObjGroupSpan& span, MeshLoadFlags flags) {
    MeshGroup g;
    g.flags = flags;
    g.material.kind = span.kind;
    const std::size_t n = span.cornerCount;
    // Reserved, not resized: each list is written once, on its first touch.
    g.positions.reserve(n);
    g.normals.reserve(n);
    g.texCoords.reserve(n);
    const FaceVertex* corners = parse.corners.data() + span.firstCorner;
    const Vec3* vertexRecords = parse.vertexRecords.data();
    const Vec3* normalRecords = parse.normalRecords.data();
    const TexCoord* texCoordRecords = parse.texCoordRecords.data();
    for (std::size_t i = 0; i < n; ++i) {
        const FaceVertex& c = corners[i];
        g.positions.push_back(vertexRecords[c.positionIndex]);
        g.normals.push_back(c.hasNormal() ? normalRecords[c.normalIndex] : Vec3{});
        g.texCoords.push_back(c.hasTexCoord() ? texCoordRecords[c.texCoordIndex] : TexCoord{});
    }
    g.computeBounds();
    return g;
}

} // namespace kestrava
