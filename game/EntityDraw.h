// The one draw the world entities make: their mesh's reflective groups,
// `count` instances, with the program in use and the sky's cube map. It sets
// no program or matrix; the frame does that around it.
#pragma once

#include <cstddef>

namespace kestrava {

class Mesh;

// Nothing when the mesh is missing.
void drawEntityMesh(const Mesh* mesh, std::size_t count);

} // namespace kestrava
