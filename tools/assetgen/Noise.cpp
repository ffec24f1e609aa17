// Value noise with quintic interpolation between hashed lattice values; the
// quintic fade keeps the first and second derivatives continuous, which hides
// the lattice in smooth skies.
#include "tools/assetgen/Noise.h"

#include "tools/assetgen/Random.h"

#include <cmath>

namespace kestrava::assetgen {
namespace {

// For t in [0, 1] the weight runs from 0 to 1, flat at both ends; t = 0.5 gives 0.125 * 4 = 0.5.
double fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double lattice(int32_t x, int32_t y, int32_t z, uint32_t seed) {
    return hashUnit(x, y, z, seed) * 2.0 - 1.0;
}

// Brings a lattice index into [0, period) for a positive period. The % operator keeps the sign of
// v, so wrap(-1, 4) first gets -1 and then 3.
int32_t wrap(int32_t v, int32_t period) {
    int32_t m = v % period;
    return m < 0 ? m + period : m;
}

} // namespace

double valueNoise3(V3 p, uint32_t seed) {
    // floor, not a bare cast, which would round toward zero: x = -0.3 must fall in cell -1 with
    // fraction 0.7.
    double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy),
         iz = static_cast<int32_t>(fz);
    double u = fade(p.x - fx), v = fade(p.y - fy), w = fade(p.z - fz);
    double c[2][2];
    for (int dz = 0; dz < 2; ++dz) {
        for (int dy = 0; dy < 2; ++dy) {
            double a = lattice(ix, iy + dy, iz + dz, seed);
            double b = lattice(ix + 1, iy + dy, iz + dz, seed);
            // Blends along x on four cell edges; the lines after the loops blend those along y,
            // then z.
            c[dz][dy] = a + (b - a) * u;
        }
    }
    double y0 = c[0][0] + (c[0][1] - c[0][0]) * v;
    double y1 = c[1][0] + (c[1][1] - c[1][0]) * v;
    return y0 + (y1 - y0) * w;
}

double fbm3(V3 p, int octaves, double gain, uint32_t seed) {
    double sum = 0.0, amplitude = 1.0, norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so its lattice values don't repeat those of the one
        // before.
        sum += amplitude * valueNoise3(p, seed + static_cast<uint32_t>(i) * 101u);
        norm += amplitude;
        amplitude *= gain;
        // An irrational-ish factor and offset keep octave lattices from lining up.
        p = p * 2.03 + V3{17.1, 5.3, 11.7};
    }
    // Dividing by the summed amplitudes keeps the range whatever the gain: four octaves at 0.5 sum
    // to 1.875. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

double periodicNoise2(double x, double y, int periodX, int periodY, uint32_t seed) {
    double fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    double u = fade(x - fx), v = fade(y - fy);
    // Both corners are wrapped: with periodX = 4, cell 3 blends corners 3 and 0, so it meets cell
    // 0 without a seam.
    int32_t x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    int32_t y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    double a = lattice(x0, y0, 0, seed), b = lattice(x1, y0, 0, seed);
    double c = lattice(x0, y1, 0, seed), d = lattice(x1, y1, 0, seed);
    double top = a + (b - a) * u, bottom = c + (d - c) * u;
    return top + (bottom - top) * v;
}

double periodicFbm2(double x, double y, int periodX, int periodY, int octaves, double gain,
                    uint32_t seed) {
    double sum = 0.0, amplitude = 1.0, norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude *
               periodicNoise2(x, y, periodX, periodY, seed + static_cast<uint32_t>(i) * 101u);
        norm += amplitude;
        amplitude *= gain;
        x *= 2.0;
        y *= 2.0;
        // The periods double with the coordinates, so every octave still repeats over the caller's
        // original period. That needs a factor of exactly 2, not the 2.03 of fbm3.
        periodX *= 2;
        periodY *= 2;
    }
    return sum / norm;
}

} // namespace kestrava::assetgen
