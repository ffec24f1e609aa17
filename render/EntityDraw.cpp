// The entities' draws. The mesh holds the instance slots and the morph stage
// its draw reads; they are written here, from the frame's own records, so
// every copy is placed with the camera offset the rest of the frame uses.
#include "render/EntityDraw.h"

#include "assets/ShaderProgram.h"
#include "mesh/MeshDraw.h"

#include <GL/glew.h>

namespace kestrava {

void drawEntityBatch(const EntityBatch& batch, const MeshDrawInputs& inputs) {
    if (!batch.mesh || batch.transforms.empty()) {
        return;
    }
    int slot = 0;
    for (const Mat4& transform : batch.transforms) {
        batch.mesh->setInstanceMatrix(slot, transform);
        ++slot;
    }
    drawReflective(*batch.mesh, static_cast<int>(batch.transforms.size()), inputs);
}

void drawBlasts(Mesh* mesh, std::span<const BlastView> blasts, const ShaderProgram& program,
                const MeshDrawInputs& inputs) {
    if (!mesh) {
        return;
    }
    for (const BlastView& blast : blasts) {
        glPushMatrix();
        glTranslated(blast.at.x, blast.at.y, blast.at.z);
        // Every blast shares the mesh: its own stage goes in right before
        // its draw, or all would show the last one handed over.
        mesh->setMorphPercent(blast.stage);
        program.setFloat("explosionFlag", 1.0f);
        program.setFloat("explosionAge", blast.age);
        drawReflective(*mesh, 1, inputs);
        program.setFloat("explosionFlag", 0.0f);
        glPopMatrix();
    }
}

} // namespace kestrava
