// The three mesh draws. They set the program inputs the caller hands over and
// leave the cube map and texture generation enabled for the frame to undo.
#include "mesh/MeshDraw.h"

#include <GL/glew.h>

namespace kestrava {

namespace {

// The shaders cannot see a group's material, so its kind travels in the
// fixed-function shininess: GL lighting is never enabled, nothing else reads
// it, and FS.glsl turns 1 into glass.
void setSurfaceKind(MaterialKind kind) {
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, kind == MaterialKind::Glass ? 1.0f : 0.0f);
}

void pointAttribute(int location, GLuint buffer, GLint components) {
    if (location < 0) {
        return;
    }
    const auto index = static_cast<GLuint>(location);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void disableAttribute(int location) {
    if (location >= 0) {
        glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
}

bool isPaired(const MeshGroup& g) {
    return g.flags.morphing && g.morphPositionBuffer != 0 && g.morphNormalBuffer != 0;
}

// Morph and instancing inputs; a group that is not instanced touches none.
void bindDeformInputs(const MeshGroup& g, const MeshDrawInputs& in) {
    if (!g.flags.instanced) {
        return;
    }
    const bool paired = isPaired(g);
    pointAttribute(in.position2, paired ? g.morphPositionBuffer : g.positionBuffer, 3);
    pointAttribute(in.normal2, paired ? g.morphNormalBuffer : g.normalBuffer, 3);
    if (in.percent >= 0) {
        glUniform1f(in.percent, paired ? static_cast<float>(g.percent) : 0.0f);
    }
    pointAttribute(in.instanceId, g.instanceIdBuffer, 1);
    if (in.instanceTransMats >= 0) {
        glUniformMatrix4fv(in.instanceTransMats, static_cast<GLsizei>(g.instanceMatrices.size()),
                           GL_FALSE, g.instanceMatrices.front().data());
    }
}

// Generic arrays left enabled would be fetched by a later program that
// happens to use the same index, past the end of a smaller mesh's buffers.
void unbindDeformInputs(const MeshGroup& g, const MeshDrawInputs& in) {
    if (!g.flags.instanced) {
        return;
    }
    disableAttribute(in.position2);
    disableAttribute(in.normal2);
    disableAttribute(in.instanceId);
}

// Positions, normals and texture coordinates through the fixed-function
// arrays; the sky reads its positions again as cube-map directions.
void pointArrays(const MeshGroup& g, bool positionsAsTexCoords) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, g.positionBuffer);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, g.normalBuffer);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    if (positionsAsTexCoords) {
        glBindBuffer(GL_ARRAY_BUFFER, g.positionBuffer);
        glTexCoordPointer(3, GL_FLOAT, 0, nullptr);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, g.texCoordBuffer);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    }
}

void drawCopies(const MeshGroup& g, int copies) {
    const GLsizei corners = g.triangleCount * 3 * copies;
    // A morph target pairs corner slots one to one, and two slots that share
    // a vertex here may part in the target: such pairs draw every slot.
    if (g.indexBuffer != 0 && (!isPaired(g) || g.morphByIndex)) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
        glDrawElements(GL_TRIANGLES, corners, GL_UNSIGNED_INT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, corners);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void enableCubeMapping() {
    glEnable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
    glEnable(GL_NORMALIZE);
}

void drawGroup(const MeshGroup& g, int copies, const MeshDrawInputs& in) {
    bindDeformInputs(g, in);
    setSurfaceKind(g.material.kind);
    pointArrays(g, false);
    drawCopies(g, copies);
    unbindDeformInputs(g, in);
}

} // namespace

void drawReflective(const Mesh& mesh, int count, const MeshDrawInputs& inputs) {
    if (count <= 0) {
        return;
    }
    if (count > kMaxInstances) {
        count = kMaxInstances;
    }
    for (const MeshGroup& g : mesh.groups()) {
        if (!g.loaded || g.material.kind == MaterialKind::Fire) {
            continue;
        }
        // A group read from the cache without instancing holds one copy only.
        const int copies = g.flags.instanced ? count : 1;
        if (inputs.cubeTex >= 0) {
            glUniform1i(inputs.cubeTex, 0);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, inputs.cubeMap);
        enableCubeMapping();
        drawGroup(g, copies, inputs);
    }
}

void drawPlain(const Mesh& mesh, bool allGroups, const MeshDrawInputs& inputs) {
    for (const MeshGroup& g : mesh.groups()) {
        if (!g.loaded || (!allGroups && g.material.kind != MaterialKind::Fire)) {
            continue;
        }
        drawGroup(g, 1, inputs);
    }
}

void drawSkyTransition(const Mesh& mesh, std::uint32_t from, std::uint32_t to, float transition,
                       const SkyDrawInputs& inputs) {
    for (const MeshGroup& g : mesh.groups()) {
        if (!g.loaded) {
            continue;
        }
        if (inputs.cubeTex0 >= 0) {
            glUniform1i(inputs.cubeTex0, 0);
        }
        if (inputs.cubeTex1 >= 0) {
            glUniform1i(inputs.cubeTex1, 1);
        }
        if (inputs.transition >= 0) {
            glUniform1f(inputs.transition, transition);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, from);
        enableCubeMapping();
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_CUBE_MAP, to);
        pointArrays(g, true);
        drawCopies(g, 1);
    }
}

} // namespace kestrava
