// A small software rasteriser for the contact sheet: orthographic view of a
// mesh with a depth buffer, shaded from its own normals and coloured by
// surface kind. Triangles seen from their back side show magenta, so wrong
// winding stands out. Not a model of the game's renderer.
#pragma once

#include "tools/assetgen/MeshModel.h"

#include <cstdint>

namespace kestrava::assetgen {

struct MeshView {
    V3 forward; // viewing direction
    V3 up;
};

// Draws into 32-bit RGB words (`stride` words per row), the view filling a
// square cell of `size` pixels at (x0, y0), fitted to the mesh's bounds.
void rasteriseMesh(const MeshModel& mesh, const MeshView& view, uint32_t* pixels, int stride,
                   int x0, int y0, int size);

} // namespace kestrava::assetgen
