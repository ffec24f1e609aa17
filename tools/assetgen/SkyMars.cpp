// "mars": a butterscotch sky thick with dust, a small pale sun, jagged
// ridges on the horizon and rust-red ground strewn with dark rocks.
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Skies.h"

#include <cmath>

namespace kestrava::assetgen {
namespace {

// Crests form where the noise crosses zero, since the fold 1 - |noise| has a sharp peak there, and
// cubing narrows them. Noise 0 gives the greatest height, 0.09; noise 0.5 gives about 0.016. Only
// the compass direction counts, so a whole column of sky shares one ridge height.
double ridgeHeight(V3 d) {
    V3 h = normalize(V3{d.x, 0.0, d.z});
    double n = 1.0 - std::fabs(fbm3(h * 2.8, 5, 0.5, 31u));
    return 0.005 + 0.085 * n * n * n;
}

V3 marsSky(V3 d) {
    const V3 sun = normalize(V3{0.5, 0.22, -0.84});
    double e = std::fmax(d.y, 0.0);
    V3 sky = lerp(V3{0.86, 0.64, 0.4}, V3{0.6, 0.4, 0.26}, std::pow(e, 0.7));
    // The larger factor on y squeezes the noise vertically, which draws the dust out into level
    // bands.
    double dust = fbm3(V3{d.x * 3.0, d.y * 9.0, d.z * 3.0}, 4, 0.5, 32u);
    sky = sky * (1.0 + 0.09 * dust);
    double c = std::fmax(0.0, dot(d, sun));
    sky = sky + V3{0.7, 0.72, 0.75} * (0.25 * std::pow(c, 60.0)) +
          V3{0.25, 0.18, 0.1} * (0.3 * std::pow(c, 6.0));
    // The disc is full within about 0.9 degrees of the sun's centre and gone by 1.3 degrees.
    return lerp(sky, V3{0.98, 0.96, 0.9}, smoothstep(0.99975, 0.99988, c));
}

V3 marsGround(V3 d, double ridge) {
    const V3 haze{0.78, 0.54, 0.34};
    double e = d.y;
    if (e >= 0.0) {
        double n = fbm3(d * 28.0, 4, 0.5, 33u);
        V3 rock = V3{0.52, 0.26, 0.15} + V3{0.06, 0.03, 0.02} * n;
        return lerp(rock, haze, 0.45 + 0.35 * smoothstep(0.0, ridge, e));
    }
    // Projects the view ray onto a flat plane below the eye, so the texture shrinks with distance.
    // The 0.025 keeps the divisor above zero: k is at most 40, at the horizon.
    double k = 1.0 / (0.025 - e);
    V3 p{d.x * k * 1.3, 2.3, d.z * k * 1.3};
    double base = fbm3(p, 5, 0.5, 34u);
    double rocks = fbm3(p * 6.0 + V3{1.0, 0.0, 4.0}, 3, 0.45, 35u);
    double detail = smoothstep(-0.02, -0.2, e); // fade fine detail toward the horizon
    V3 soil = lerp(V3{0.55, 0.24, 0.11}, V3{0.74, 0.4, 0.21}, clamp01(0.5 + 1.2 * base));
    double stones = smoothstep(0.3, 0.4, rocks) * detail;
    // Non-zero only for rocks between 0.2 and 0.4, which puts a lighter outline around each stone.
    double rim = (smoothstep(0.2, 0.3, rocks) - smoothstep(0.3, 0.4, rocks)) * detail;
    V3 ground = lerp(soil, V3{0.3, 0.13, 0.07}, stones * 0.85) + V3{0.08, 0.05, 0.03} * rim;
    return lerp(ground, haze, 0.55 * std::exp(e * 9.0));
}

} // namespace

V3 skyMars(V3 d) {
    double ridge = ridgeHeight(d);
    double land = 1.0 - smoothstep(ridge - 0.003, ridge + 0.003, d.y);
    V3 sky = marsSky(d);
    if (land <= 0.0) {
        return sky;
    }
    // Capping the height at the ridge gives the soft edge just above it the crest's own colour.
    return lerp(sky, marsGround({d.x, std::fmin(d.y, ridge), d.z}, ridge), land);
}

} // namespace kestrava::assetgen
