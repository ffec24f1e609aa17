// The three sky backgrounds as functions of a unit direction in the eye
// frame (+y up, -z ahead): each returns a true colour, components 0..1.
// Evaluating in 3D direction space is what keeps the cube faces seamless.
#pragma once

#include "tools/assetgen/V3.h"

namespace kestrava::assetgen {

using SkyFunction = V3 (*)(V3 direction);

V3 skyStormy(V3 d); // dark turbulent storm clouds with a faint glow
V3 skyHills(V3 d);  // blue sky, sun and soft clouds over green hills
V3 skyMars(V3 d);   // butterscotch dusty sky over rust-red rocky ground

} // namespace kestrava::assetgen
