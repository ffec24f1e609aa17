// The world entities' draws from their plain records: a batch of copies of
// one mesh in one instanced draw (the missiles, the enemies), and the blasts,
// one draw each at its own stage. They write the instance slots and morph
// stage the mesh draw reads, right before it reads them; they set no
// program and no GL state beyond the modelview a blast is placed with.
#pragma once

#include "mesh/MeshDrawInputs.h"
#include "render/FrameView.h"

#include <span>

namespace kestrava {

class ShaderProgram;

// The batch's reflective groups with the program in use; nothing when the
// mesh is missing or the batch is empty.
void drawEntityBatch(const EntityBatch& batch, const MeshDrawInputs& inputs);

// Each blast placed at its offset, its stage and age handed to `program`
// (the one in use) with the blast flag raised, lowered again after it.
void drawBlasts(Mesh* mesh, std::span<const BlastView> blasts, const ShaderProgram& program,
                const MeshDrawInputs& inputs);

} // namespace kestrava
