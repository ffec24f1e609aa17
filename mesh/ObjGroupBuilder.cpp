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
    g.positions.resize(n);
    g.normals.resize(n);
    g.texCoords.resize(n);
    const ObjCornerIndices* corners = parse.corners.data() + span.firstCorner;
    const Vec3* vertexRecords = parse.vertexRecords.data();
    const Vec3* normalRecords = parse.normalRecords.data();
    const TexCoord* texCoordRecords = parse.texCoordRecords.data();
    for (std::size_t i = 0; i < n; ++i) {
        const ObjCornerIndices& c = corners[i];
        g.positions[i] = vertexRecords[c.position];
        g.normals[i] = c.normal == kNoObjRecord ? Vec3{} : normalRecords[c.normal];
        g.texCoords[i] = c.texCoord == kNoObjRecord ? TexCoord{} : texCoordRecords[c.texCoord];
    }
    g.computeBounds();
    return g;
}

} // namespace kestrava
