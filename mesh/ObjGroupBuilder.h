// Turns one group of parsed OBJ corners into a MeshGroup with its corner
// lists, kind, flags and box, but no GPU buffers yet (buildBuffers does that).
#pragma once

#include "mesh/MeshGroup.h"
#include "mesh/ObjParser.h"

namespace kestrava {

MeshGroup makeObjGroup(const ObjCorners& corners, const ObjGroupSpan& span, MeshLoadFlags flags);

} // namespace kestrava
