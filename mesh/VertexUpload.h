// Hands prepared vertex arrays to GL: four static buffer objects per group,
// and the retained arrays, counts and loaded flag that go with them. Needs a
// current GL context; draws nothing.
#pragma once

#include "mesh/MeshGroup.h"
#include "mesh/VertexArrays.h"

namespace kestrava {

void uploadVertexArrays(MeshGroup& group, const VertexArrays& arrays);

// The scratch the GL loaders share on this thread.
VertexScratch& loaderScratch();

} // namespace kestrava
