// Bounds and surface-kind rule of the generator's mesh model.
#include "tools/assetgen/MeshModel.h"

#include <algorithm>
#include <limits>

namespace kestrava::assetgen {

// Sorts materials into surface kinds by a case-sensitive prefix, so "GlassSeeker" is Glass and any
// name starting with neither "Fire" nor "Glass" is Metal, and finds a mesh's extent by scanning
// its vertices.
SurfaceKind surfaceKindOf(const std::string& material) {
    if (material.rfind("Fire", 0) == 0) {
        return SurfaceKind::Fire;
    }
    if (material.rfind("Glass", 0) == 0) {
        return SurfaceKind::Glass;
    }
    return SurfaceKind::Metal;
}

// Starting from inverted infinities lets the first vertex set both corners; a mesh without
// vertices returns them unchanged, with lo above hi.
std::array<V3, 2> MeshModel::bounds() const {
    constexpr double inf = std::numeric_limits<double>::infinity();
    V3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const MeshGroup& g : groups) {
        for (const Vertex& v : g.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                  std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                  std::max(hi.z, v.position.z)};
        }
    }
    return {lo, hi};
}

} // namespace kestrava::assetgen
