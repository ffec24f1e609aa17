// The game's desktop icon: the player's ship seen from above and behind, on
// a round patch of deep space. Drawn from the same ship model the game flies;
// only the picture is made here, the file names are the build's business.
#pragma once

#include "tools/assetgen/Image.h"
#include "tools/assetgen/MeshModel.h"

#include <string>

namespace kestrava::assetgen {

// A square icon `size` pixels wide, with alpha: transparent outside the disc.
Image drawIcon(const MeshModel& ship, int size);

// The sizes a desktop asks for, written as dir/kestrava-SIZE.png from the
// player's first ship ("spaceship.obj"). Returns an error message, or empty.
inline constexpr int kIconSizes[] = {48, 128, 256};
std::string writeIcons(const std::string& dir);

} // namespace kestrava::assetgen
