// "stormy": heavy, domain-warped cloud banks under a dim sky, lit from
// behind by a faint warm glow low on the horizon ahead and to the right.
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Skies.h"

#include <cmath>

namespace kestrava::assetgen {

V3 skyStormy(V3 d) {
    const V3 glowDir = normalize(V3{0.55, 0.12, -0.8});
    double e = d.y;
    V3 zenith{0.045, 0.05, 0.075}, horizon{0.13, 0.13, 0.17}, below{0.05, 0.05, 0.065};
    V3 sky = e >= 0.0 ? lerp(horizon, zenith, std::pow(e, 0.6))
                      : lerp(horizon, below, std::pow(-e, 0.5));

    double warp = fbm3(d * 1.8 + V3{3.1, 0.0, 1.7}, 3, 0.5, 11u);
    V3 q = d * 2.6 + V3{warp, 0.6 * warp, -warp} * 1.4;
    double density = fbm3(q, 5, 0.55, 12u);
    double bank = 1.0 - 0.45 * std::fabs(e); // clouds crowd toward the horizon
    double cloud = smoothstep(-0.12, 0.32, density * bank + 0.05);
    double detail = fbm3(d * 9.0 + V3{warp, warp, warp}, 3, 0.5, 13u);

    double g = std::fmax(0.0, dot(d, glowDir));
    double glow = 0.5 * std::pow(g, 5.0) + 0.5 * std::pow(g, 30.0);
    V3 glowColour{0.6, 0.34, 0.3};

    V3 cloudDark{0.06, 0.065, 0.085}, cloudLight{0.36, 0.37, 0.43};
    V3 cloudColour = lerp(cloudDark, cloudLight, clamp01(0.45 + 1.4 * detail));
    double rim = 4.0 * cloud * (1.0 - cloud);
    cloudColour = cloudColour + glowColour * (glow * (0.25 + 0.6 * rim));
    sky = sky + glowColour * (glow * 0.55);
    return lerp(sky, cloudColour, cloud * 0.92);
}

} // namespace kestrava::assetgen
