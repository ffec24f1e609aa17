// Light added over the finished scene: soft discs that face the eye (a
// blast's flash, a missile's exhaust, an engine's plume) and streaks painted
// with the fire image (a missile's trail). A few triangles each, coloured at
// their corners, drawn by the fixed-function pipeline in the glow pass's
// set-up (render/GlState.h): additive, depth tested, writing no depth. Knows nothing of the game:
// the frame hands it these records, placed as every entity is.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"

#include <cstdint>
#include <vector>

namespace kestrava {

// Light added at a point, 0 to 1 a channel; the scene's colour plus this.
struct GlowColour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    constexpr GlowColour times(float s) const { return {red * s, green * s, blue * s}; }
};

// `at` and the streak's ends are scene offsets (the camera offset minus the
// world position), before the view rotation, like every entity's placement.
struct GlowDisc {
    Vec3 at;
    float radius = 1.0f;
    // At the centre, and at a third of the radius; nothing at the rim.
    GlowColour core;
    GlowColour halo;
};

// Full light along its middle at `from`, fading across its width and to
// nothing at `to`; its width grows from fromWidth to toWidth.
struct GlowStreak {
    Vec3 from;
    Vec3 to;
    float fromWidth = 0.5f;
    float toWidth = 1.0f;
    GlowColour colour;
};

struct Glows {
    std::vector<GlowDisc> discs;
    std::vector<GlowStreak> streaks;
    bool empty() const { return discs.empty() && streaks.empty(); }
};

// Streaks, then discs, with the view rotation applied here; `fireTexture`
// (0 for none) textures the streaks, scrolled by `time`. Expects the scene's
// projection and depth buffer and the glow pass's set-up; leaves it, with
// 2D texturing off and the current colour whatever the last corner had.
void drawGlows(const Glows& glows, const Mat4& viewRotation, std::uint32_t fireTexture, float time);

} // namespace kestrava
