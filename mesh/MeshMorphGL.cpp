// Stub until the asset store lands.
#include "mesh/Mesh.h"

namespace kestrava {

void Mesh::setMorphTarget(const Mesh&) {}

} // namespace kestrava
