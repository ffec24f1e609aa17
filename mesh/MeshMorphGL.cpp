// Pairing a mesh's groups with a morph target's and uploading the target's
// positions and normals. A pair whose sizes disagree is skipped, never
// uploaded short: a draw reads the morph buffers with the group's own counts.
#include "mesh/MaxInstances.h"
#include "mesh/Mesh.h"
#include "mesh/SharedCorners.h"

#include <GL/glew.h>

#include <algorithm>

namespace kestrava {

namespace {

void uploadFloats(GLuint& buffer, const SharedFloats& floats) {
    if (buffer == 0) {
        glGenBuffers(1, &buffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats.span().size_bytes()),
                 floats.data(), GL_STATIC_DRAW);
}

// The target holds 50 copies of exactly as many corners as the group.
bool canPair(const MeshGroup& group, const MeshGroup& target) {
    if (!group.loaded || !target.loaded || group.vertexCount != target.vertexCount ||
        target.vertexCount <= 0) {
        return false;
    }
    const std::size_t floats =
        static_cast<std::size_t>(target.vertexCount) * 3 * static_cast<std::size_t>(kMaxInstances);
    return target.retainedPositions.size() == floats && target.retainedNormals.size() == floats;
}

} // namespace

void Mesh::setMorphTarget(const Mesh& target) {
    const std::size_t pairs = std::min(groupCount(), target.groupCount());
    for (std::size_t i = 0; i < pairs; ++i) {
        MeshGroup& group = groups_[i];
        const MeshGroup& other = target.groups_[i];
        if (!canPair(group, other)) {
            continue;
        }
        uploadFloats(group.morphPositionBuffer, other.retainedPositions);
        uploadFloats(group.morphNormalBuffer, other.retainedNormals);
        group.flags.morphing = true;
        group.morphByIndex = cornersShareAlike(group.firstCorners, other.retainedPositions.span(),
                                               other.retainedNormals.span());
        group.percent = 0.0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace kestrava
