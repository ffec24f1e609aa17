// The three mesh draws: reflective (cube-mapped, up to 50 instances in one
// call per group), plain (one copy, the fire groups) and the sky cube. Kept
// apart from the mesh model so that code which only reads a mesh's shape
// (its groups and bounds) sees no draw. Each needs a current GL context and
// the program whose locations its inputs hold in use; none picks a program.
#pragma once

#include "mesh/Mesh.h"
#include "mesh/MeshDrawInputs.h"

#include <cstdint>

namespace kestrava {

// Every non-fire group, `count` instances (0 to 50), mirroring inputs.cubeMap.
void drawReflective(const Mesh& mesh, int count, const MeshDrawInputs& inputs);
// The fire groups (every group when allGroups), one instance.
void drawPlain(const Mesh& mesh, bool allGroups, const MeshDrawInputs& inputs);
// Every group as sky: the corner positions are the cube-map directions,
// blending cube map `from` toward `to` by `transition`.
void drawSkyTransition(const Mesh& mesh, std::uint32_t from, std::uint32_t to, float transition,
                       const SkyDrawInputs& inputs);

} // namespace kestrava
