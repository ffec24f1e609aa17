// The pure operations of a group: its box, its instance slots and its morph
// blend. Buffer building is in MeshGroupGL.cpp.
#include "mesh/MeshGroup.h"

#include "mesh/BoxExtent.h"

namespace kestrava {

void MeshGroup::computeBounds() {
    if (positions.empty()) {
        return;
    }
    // Starting from the first corner rather than from zero keeps the origin out of the box:
    // corners with x from 5 to 7 give 5..7, not 0..7.
    boundsMin = positions.front();
    boundsMax = positions.front();
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const Vec3& p = positions[i];
        for (int a = 0; a < 3; ++a) {
            if (p[a] <= boundsMin[a]) {
                boundsMin[a] = p[a];
            }
            if (p[a] >= boundsMax[a]) {
                boundsMax[a] = p[a];
            }
        }
    }
    extent = boxExtent(boundsMin, boundsMax);
}

void MeshGroup::setInstanceMatrix(int slot, const Mat4& m) {
    if (slot < 0 || slot >= kMaxInstances) {
        return;
    }
    InstanceMatrix& out = instanceMatrices[static_cast<std::size_t>(slot)];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Column-major, as drawing uploads these floats untransposed: row 0, column 3 lands at
            // index 12.
            out[static_cast<std::size_t>(c * 4 + r)] = static_cast<float>(m.at(r, c));
        }
    }
}

// Takes effect in a draw only if the group is instanced and has both morph buffers.
// Mesh::setMorphTarget resets the blend to 0 for each group it pairs, so set it after pairing.
void MeshGroup::setMorphPercent(float p) {
    if (p < 0.0f) {
        percent = 0.0;
    } else if (p > 1.0f) {
        percent = 1.0;
    } else {
        percent = p;
    }
}

} // namespace kestrava
