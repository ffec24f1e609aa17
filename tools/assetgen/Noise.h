// Smooth value noise and fractal sums of it: 3D noise over directions for
// seamless skies, and 2D noise that repeats with a chosen period for tiling
// textures. Values lie in about [-1, 1]; no gradient or simplex noise here.
#pragma once

#include "tools/assetgen/V3.h"

#include <cstdint>

namespace kestrava::assetgen {

double valueNoise3(V3 p, uint32_t seed);
// Sum of octaves with frequency doubling and amplitude `gain`, normalised so
// the result stays in about [-1, 1].
double fbm3(V3 p, int octaves, double gain, uint32_t seed);
// 2D noise repeating every periodX by periodY lattice cells.
double periodicNoise2(double x, double y, int periodX, int periodY, uint32_t seed);
double periodicFbm2(double x, double y, int periodX, int periodY, int octaves, double gain,
                    uint32_t seed);

} // namespace kestrava::assetgen
