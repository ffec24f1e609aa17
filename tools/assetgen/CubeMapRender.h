// Renders a sky function into the six faces of a cube map, texel centres
// mapped to directions by OpenGL's face table, dithered to 8 bits. Texels an
// edge crosses are the mean of five samples, the others of one.
#pragma once

#include "tools/assetgen/CubeFace.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/Skies.h"

#include <array>

namespace kestrava::assetgen {

using CubeImages = std::array<Image, kCubeFaces>;

// Rows are shared out over a few threads; each texel depends on its
// direction and its neighbours' centres alone, so the result is the same
// whatever the thread count.
CubeImages renderCubeMap(SkyFunction sky, int size, uint32_t ditherSalt);

} // namespace kestrava::assetgen
