// Stub until the draws land.
#include "mesh/Mesh.h"

namespace kestrava {

void Mesh::drawReflective(int, const MeshDrawInputs&) const {}
void Mesh::drawPlain(bool, const MeshDrawInputs&) const {}
void Mesh::drawSkyTransition(std::uint32_t, std::uint32_t, float, const SkyDrawInputs&) const {}

} // namespace kestrava
