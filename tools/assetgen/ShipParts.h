// Parts the two player ships share: engine nozzles with their exhaust discs,
// and mirroring of outlines across the ship's centre plane.
#pragma once

#include "tools/assetgen/MeshModel.h"

#include <vector>

namespace kestrava::assetgen {

// A nozzle along +z ending at `exit` (the rim), outer radius `radius`,
// reaching `length` forward into the hull. Its shell, lip, inner wall and
// turbine face go to `metal`; the exhaust disc, recessed inside the rim and
// facing +z, goes to `fire`.
void addNozzle(MeshGroup& metal, MeshGroup& fire, V3 exit, double radius, double length);

std::vector<V3> mirrorX(const std::vector<V3>& points);

} // namespace kestrava::assetgen
