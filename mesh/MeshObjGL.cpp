// Mesh::loadObj: the shape read as MeshObjShape.cpp reads it, then one GPU
// upload per group.
#include "mesh/Mesh.h"

namespace kestrava {

bool Mesh::loadObj(const std::string& name, MeshLoadFlags flags, const std::string& directory) {
    if (!loadObjShape(name, flags, directory)) {
        return false;
    }
    for (MeshGroup& group : groups_) {
        group.buildBuffers();
    }
    return true;
}

} // namespace kestrava
