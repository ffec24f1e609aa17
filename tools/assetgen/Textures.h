// The two 2D textures: the scrolling flame and the score panel.
#pragma once

#include "tools/assetgen/Image.h"

namespace kestrava::assetgen {

// 256 x 256 flame sheet with alpha, repeating seamlessly in both directions
// (streaks run along t), for the post-processing pass to scroll.
Image makeFireTexture();

// 400 x 120 score panel with a soft alpha edge, blue-grey steel with amber
// markings; its score well is centred at 70% of the width and 22% of the
// height from the bottom.
Image makeHudTexture();

} // namespace kestrava::assetgen
