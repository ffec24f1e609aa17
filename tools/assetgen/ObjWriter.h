// Turns a generated mesh into OBJ text in the subset the game reads: one
// header comment, then per group `g`, `usemtl`, its v/vt/vn records and its
// triangle faces. No quads are written, so no reader's quad split can flip them.
#pragma once

#include "tools/assetgen/MeshModel.h"

#include <string>

namespace kestrava::assetgen {

std::string writeObjText(const MeshModel& mesh);

} // namespace kestrava::assetgen
