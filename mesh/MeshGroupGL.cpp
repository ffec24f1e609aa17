// The GL half of a group: buffer creation from corner lists or cache data.
// Errors are not queried; a failed upload shows up as a mesh that draws nothing.
#include "mesh/MeshGroup.h"
#include "mesh/SharedCorners.h"
#include "mesh/VertexUpload.h"

#include <GL/glew.h>

namespace kestrava {

namespace {

void uploadBuffer(GLuint name, std::span<const float> data) {
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size_bytes()), data.data(),
                 GL_STATIC_DRAW);
}

} // namespace

VertexScratch& loaderScratch() {
    // Kept for the life of the thread: start-up loads meshes one after another,
    // and reusing these pages is cheaper than faulting in new ones each time.
    thread_local VertexScratch scratch;
    return scratch;
}

void uploadVertexArrays(MeshGroup& group, const VertexArrays& arrays) {
    GLuint names[4] = {};
    glGenBuffers(4, names);
    group.positionBuffer = names[0];
    group.normalBuffer = names[1];
    group.instanceIdBuffer = names[2];
    group.texCoordBuffer = names[3];
    uploadBuffer(group.positionBuffer, arrays.positions.span());
    uploadBuffer(group.normalBuffer, arrays.normals.span());
    uploadBuffer(group.texCoordBuffer, arrays.texCoords);
    uploadBuffer(group.instanceIdBuffer, arrays.instanceIds);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const std::vector<std::uint32_t> indices =
        sharedCornerIndices(arrays.positions.span(), arrays.normals.span(), arrays.texCoords,
                            static_cast<std::size_t>(arrays.cornerCount), arrays.copies);
    if (!indices.empty()) {
        glGenBuffers(1, &group.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, group.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        group.firstCorners.assign(
            indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(arrays.cornerCount));
    }
    group.retainedPositions = arrays.positions;
    group.retainedNormals = arrays.normals;
    group.vertexCount = arrays.cornerCount;
    group.triangleCount = arrays.cornerCount / 3;
    group.loaded = true;
}

void MeshGroup::buildBuffers() {
    uploadVertexArrays(*this, makeObjVertexArrays(*this, loaderScratch()));
}

} // namespace kestrava
