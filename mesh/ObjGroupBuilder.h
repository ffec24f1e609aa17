// Turns one parsed OBJ group into a MeshGroup: expands its corner indices into
// the group's own corner lists and sets its kind, flags and box. No GPU
// buffers yet (buildBuffers does that).
#pragma once

#include "mesh/MeshGroup.h"
#include "mesh/ObjParser.h"

namespace kestrava {

MeshGroup makeObjGroup(const ObjParse& parse, const ObjGroupSpan& span, MeshLoadFlags flags);

} // namespace kestrava
