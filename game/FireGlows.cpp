// The shapes and colours of the world's fire over time. Distances are world
// units, times are an explosion's age (0 to 1 over its 30 steps).
#include "game/FireGlows.h"

#include "math/Transforms.h"
#include "mesh/Mesh.h"

#include <algorithm>
#include <cmath>

namespace kestrava {

namespace {

// From the missile's origin back to its tail (the mesh is 2.5 long, nose
// first).
constexpr double kMissileTail = 1.25;
// Seen from behind, as the player sees them, a trail shows only as much
// height on the screen as its length in depth: a long one leads the eye from
// the ship's nose to the missile.
constexpr double kTrailLength = 40.0;
// The flash is over after about four steps, the blast's light on the ships
// after about thirteen, its afterglow after about seventeen.
constexpr float kFlashAge = 0.14f;
constexpr float kLightAge = 0.45f;
constexpr float kGlowAge = 0.6f;
// An engine's plume, in nozzle radii: its glow at the exit, its length at
// rest and while the ship turns.
constexpr double kPlumeGlow = 2.4;
constexpr double kPlumeAtRest = 4.0;
constexpr double kPlumeTurning = 8.0;

// 1 at age 0, falling smoothly to 0 at `end` and staying there.
float dying(float age, float end) {
    const float left = std::max(0.0f, 1.0f - age / end);
    return left * left;
}

} // namespace

void addMissileExhausts(const MissileList& missiles, Vec3 cameraOffset, Vec3 shipPosition,
                        Glows& out) {
    for (const Missile& m : missiles.missiles()) {
        const double speed = length(m.velocity);
        if (speed <= 0.0) {
            continue;
        }
        const Vec3 back = m.velocity * (-1.0 / speed);
        const Vec3 tail = m.position + back * kMissileTail;
        out.discs.push_back({sceneOffset(cameraOffset, tail + back * 0.2),
                             1.0f,
                             {1.0f, 0.9f, 0.62f},
                             {0.85f, 0.38f, 0.08f}});
        const double flown = length(m.position - shipPosition) - kMissileTail;
        const double trail = std::min(kTrailLength, flown);
        if (trail > 0.5) {
            out.streaks.push_back({sceneOffset(cameraOffset, tail),
                                   sceneOffset(cameraOffset, tail + back * trail),
                                   0.45f,
                                   static_cast<float>(0.45 + 0.03 * trail),
                                   {1.0f, 0.55f, 0.16f}});
        }
    }
}

void addBlastGlows(const ExplosionList& blasts, Vec3 cameraOffset, Glows& out) {
    for (const Explosion& blast : blasts) {
        const float age = blast.age();
        const Vec3 at = sceneOffset(cameraOffset, blast.position());
        if (const float flash = dying(age, kFlashAge); flash > 0.0f) {
            out.discs.push_back({at, 8.0f + 30.0f * age,
                                 GlowColour{1.0f, 0.95f, 0.85f}.times(flash),
                                 GlowColour{1.0f, 0.62f, 0.25f}.times(0.65f * flash)});
        }
        // Over the first part of its life only: the core's own light is
        // enough later, and every pixel blended costs.
        if (const float glow = dying(age, kGlowAge); glow > 0.0f) {
            out.discs.push_back({at, 5.0f + 4.0f * age,
                                 GlowColour{0.9f, 0.5f, 0.14f}.times(0.6f * glow),
                                 GlowColour{0.5f, 0.13f, 0.03f}.times(0.6f * glow)});
        }
    }
}

BlastLight brightestBlastLight(const ExplosionList& blasts, Vec3 cameraOffset) {
    BlastLight light;
    for (const Explosion& blast : blasts) {
        const float strength = 2.0f * dying(blast.age(), kLightAge);
        if (strength > light.strength) {
            light = {sceneOffset(cameraOffset, blast.position()), strength};
        }
    }
    return light;
}

void addEnginePlumes(const Mesh& ship, Vec3 shipOffset, const Mat4& shipRotation, float tickCount,
                     bool turning, Glows& out) {
    // The mesh's rear is +z: out of the nozzle, towards the eye behind it.
    const Vec3 back = transformDirection(shipRotation, Vec3(0.0, 0.0, 1.0));
    int nozzle = 0;
    for (std::size_t i = 0; i < ship.groupCount(); ++i) {
        const MeshGroup& g = ship.group(i);
        if (!g.loaded || g.material.kind != MaterialKind::Fire) {
            continue;
        }
        const Vec3 centre = (g.boundsMin + g.boundsMax) * 0.5;
        const double radius =
            std::max(g.boundsMax.x - g.boundsMin.x, g.boundsMax.y - g.boundsMin.y) * 0.5;
        // Each nozzle flickers out of step with the others.
        const float flicker =
            0.5f + 0.5f * static_cast<float>(std::sin(tickCount * 1.7 + nozzle * 2.3));
        ++nozzle;
        const float strength = turning ? 0.85f + 0.15f * flicker : 0.7f + 0.1f * flicker;
        const double length =
            radius * (turning ? kPlumeTurning : kPlumeAtRest) * (0.85 + 0.3 * flicker);
        const Vec3 exit = shipOffset + transformDirection(shipRotation, centre);
        out.streaks.push_back({exit, exit + back * length, static_cast<float>(radius * 1.6),
                               static_cast<float>(radius * 0.6),
                               GlowColour{1.0f, 0.6f, 0.2f}.times(strength)});
        out.discs.push_back({exit + back * (radius * 0.5),
                             static_cast<float>(radius * kPlumeGlow * (turning ? 1.2 : 1.0)),
                             GlowColour{1.0f, 0.92f, 0.7f}.times(strength),
                             GlowColour{0.95f, 0.45f, 0.1f}.times(0.7f * strength)});
    }
}

} // namespace kestrava
