// The contact sheet: every generated asset on one PNG so a person can judge
// them at a glance (cube maps unfolded as seen from inside, the textures on
// a checkerboard, each mesh from behind, the side and above-behind).
#pragma once

#include "tools/assetgen/AssetSet.h"

#include <string>

namespace kestrava::assetgen {

// Returns an empty string on success, else what went wrong.
std::string writeContactSheet(const AssetSet& assets, const std::string& path);

} // namespace kestrava::assetgen
