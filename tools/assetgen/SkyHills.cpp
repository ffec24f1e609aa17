// "hills": clear blue sky with a sun ahead and to the left, soft clouds on a
// flat layer overhead (fading toward the horizon), hazy far hills, greener
// near hills and fields below the horizon.
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Skies.h"

#include <cmath>

namespace kestrava::assetgen {
namespace {

// Heights (as the sine of elevation) of the far and near ridge lines in the
// horizontal direction of d.
void ridges(V3 d, double& far, double& near) {
    V3 h = normalize(V3{d.x, 0.0, d.z});
    far = 0.04 + 0.055 * (fbm3(h * 2.2, 4, 0.5, 21u) + 0.5);
    near = 0.01 + 0.07 * (fbm3(h * 3.3 + V3{5.0, 1.0, 2.0}, 4, 0.5, 22u) + 0.35);
}

V3 skyColour(V3 d) {
    const V3 sun = normalize(V3{-0.45, 0.32, -0.83});
    double e = std::fmax(d.y, 0.0);
    V3 sky = lerp(V3{0.74, 0.84, 0.95}, V3{0.2, 0.42, 0.82}, std::pow(e, 0.55));
    double c = std::fmax(0.0, dot(d, sun));
    V3 warm{1.0, 0.95, 0.82};
    sky = sky + warm * (0.35 * std::pow(c, 8.0) + 0.6 * std::pow(c, 250.0));
    sky = lerp(sky, V3{1.0, 1.0, 0.96}, smoothstep(0.99945, 0.9997, c));
    if (d.y > 0.0) {
        double k = 1.0 / (d.y + 0.1);
        V3 p{d.x * k * 0.9, 4.7, d.z * k * 0.9};
        double n = fbm3(p, 5, 0.5, 23u);
        double cover = smoothstep(0.02, 0.4, n) * smoothstep(0.03, 0.22, d.y);
        double shade = 0.82 + 0.18 * clamp01(0.5 + fbm3(p * 2.5, 3, 0.5, 24u));
        V3 cloud = V3{0.97, 0.97, 0.98} * shade + warm * (0.15 * std::pow(c, 4.0));
        sky = lerp(sky, cloud, cover * 0.9);
    }
    return sky;
}

V3 groundColour(V3 d, double far, double near) {
    const V3 haze{0.6, 0.72, 0.72};
    double e = d.y;
    if (e > near) {
        // Far ridge: blue-green, lightly textured.
        double n = fbm3(d * 30.0, 3, 0.5, 25u);
        V3 hill = V3{0.36, 0.52, 0.46} + V3{0.03, 0.04, 0.03} * n;
        return lerp(hill, haze, 0.35 + 0.4 * smoothstep(near, far, e));
    }
    V3 green{0.24, 0.5, 0.19}, lush{0.16, 0.38, 0.13}, dry{0.45, 0.55, 0.24};
    double n;
    double fade;
    if (e >= 0.0) {
        n = fbm3(d * 24.0, 4, 0.5, 26u);
        fade = 0.25;
    } else {
        double k = 1.0 / (0.03 - e);
        n = fbm3(V3{d.x * k * 1.5, 9.1, d.z * k * 1.5}, 5, 0.5, 27u);
        fade = 0.25 * std::exp(e * 7.0);
    }
    V3 base = n < 0.0 ? lerp(green, lush, clamp01(-n * 2.2)) : lerp(green, dry, clamp01(n * 1.6));
    double shade = 1.0 + 0.5 * (near - e) * (e >= 0.0 ? 1.0 : 0.0);
    return lerp(base * shade, haze, fade);
}

} // namespace

V3 skyHills(V3 d) {
    double far, near;
    ridges(d, far, near);
    // About one texel of soft edge keeps the skyline free of jaggies.
    const double edge = 0.003;
    double landFar = 1.0 - smoothstep(far - edge, far + edge, d.y);
    double landNear = 1.0 - smoothstep(near - edge, near + edge, d.y);
    V3 sky = skyColour(d);
    if (landFar <= 0.0 && landNear <= 0.0) {
        return sky;
    }
    V3 farHill = groundColour({d.x, std::fmax(d.y, near + 1e-6), d.z}, far, near);
    V3 nearLand = groundColour({d.x, std::fmin(d.y, near), d.z}, far, near);
    V3 land = lerp(farHill, nearLand, landNear);
    return lerp(sky, land, std::fmax(landFar, landNear));
}

} // namespace kestrava::assetgen
