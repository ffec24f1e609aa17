// The pure operations of a mesh: its box and the per-tick data writes, and the
// cache writer. The readers that upload to GL are in MeshObjGL.cpp and
// MeshCacheGL.cpp.
#include "mesh/Mesh.h"

#include "mesh/BoxExtent.h"
#include "mesh/MeshCacheFormat.h"

namespace kestrava {

void Mesh::computeBounds() {
    if (groups_.empty()) {
        return;
    }
    boundsMin_ = groups_.front().boundsMin;
    boundsMax_ = groups_.front().boundsMax;
    for (std::size_t i = 1; i < groups_.size(); ++i) {
        const MeshGroup& g = groups_[i];
        for (int a = 0; a < 3; ++a) {
            if (g.boundsMin[a] <= boundsMin_[a]) {
                boundsMin_[a] = g.boundsMin[a];
            }
            if (g.boundsMax[a] >= boundsMax_[a]) {
                boundsMax_[a] = g.boundsMax[a];
            }
        }
    }
    extent_ = boxExtent(boundsMin_, boundsMax_);
}

void Mesh::setInstanceMatrix(int slot, const Mat4& m) {
    if (!loaded_) {
        return;
    }
    for (MeshGroup& g : groups_) {
        g.setInstanceMatrix(slot, m);
    }
}

void Mesh::setMorphPercent(float p) {
    for (MeshGroup& g : groups_) {
        g.setMorphPercent(p);
    }
}

} // namespace kestrava
