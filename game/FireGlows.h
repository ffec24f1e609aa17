// What burns in the world this frame, as light for the renderer: each
// missile's exhaust and trail, each blast's flash and afterglow, the light
// the youngest blast throws on the ships around it, and the plumes of the
// player's engines. Plain arithmetic
// on the entity lists; drawing is the renderer's (render/Glows.h).
#pragma once

#include "game/Explosions.h"
#include "game/Missiles.h"
#include "math/Mat4.h"
#include "math/Vec3.h"
#include "render/Glows.h"

namespace kestrava {

class Mesh;

// A disc at each missile's tail and a streak behind it, back along its path
// but never past the ship it left.
void addMissileExhausts(const MissileList& missiles, Vec3 cameraOffset, Vec3 shipPosition,
                        Glows& out);

// A white flash over each blast's first few steps, and a warm afterglow
// that dies with it.
void addBlastGlows(const ExplosionList& blasts, Vec3 cameraOffset, Glows& out);

struct BlastLight {
    Vec3 at; // scene offset, like every placement
    float strength = 0.0f;
};

// The brightest blast light, gone within the first half of a blast's life;
// strength 0 when no blast is young enough.
BlastLight brightestBlastLight(const ExplosionList& blasts, Vec3 cameraOffset);

// A plume out of each nozzle of the ship: each fire group of its mesh is one
// nozzle's exhaust disc, whose box gives its place and size. `shipOffset` is
// the ship's placement (camera offset minus its position). The plumes
// flicker with the tick count, and grow longer and brighter while turning.
void addEnginePlumes(const Mesh& ship, Vec3 shipOffset, const Mat4& shipRotation, float tickCount,
                     bool turning, Glows& out);

} // namespace kestrava
