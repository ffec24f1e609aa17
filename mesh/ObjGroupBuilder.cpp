// Copies a span of parsed corners into a fresh group and computes its box.
#include "mesh/ObjGroupBuilder.h"

namespace kestrava {

MeshGroup makeObjGroup(const ObjCorners& corners, const ObjGroupSpan& span, MeshLoadFlags flags) {
    MeshGroup g;
    g.flags = flags;
    g.material.kind = span.kind;
    const auto first = static_cast<std::ptrdiff_t>(span.firstCorner);
    const auto last = static_cast<std::ptrdiff_t>(span.firstCorner + span.cornerCount);
    g.positions.assign(corners.positions.begin() + first, corners.positions.begin() + last);
    g.normals.assign(corners.normals.begin() + first, corners.normals.begin() + last);
    g.texCoords.assign(corners.texCoords.begin() + first, corners.texCoords.begin() + last);
    g.computeBounds();
    return g;
}

} // namespace kestrava
