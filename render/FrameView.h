// The plain records one frame is drawn from, filled by the game for each
// frame from its state as it stands then: the view, the ship, every
// missile's and enemy's placement as an instance transform, every blast's
// stage, the lights, the sky and the HUD. Placements are scene offsets (the
// camera offset minus the world position), all worked out from the one
// camera offset of that frame. No behaviour; meshes are pointers into the
// asset store, which render draws and never loads.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"
#include "render/Glows.h"
#include "render/Hud.h"

#include <vector>

namespace kestrava {

class Mesh;

// Copies of one mesh in one instanced draw, in slot order; the draw takes at
// most the mesh's instance cap. A null mesh draws none.
struct EntityBatch {
    Mesh* mesh = nullptr;
    std::vector<Mat4> transforms;
};

// One blast: where it is, the morph stage it shows and how far it has burnt
// (0 to 1), which its colour follows.
struct BlastView {
    Vec3 at;
    float stage = 0.0f;
    float age = 0.0f;
};

struct FrameView {
    Mat4 viewRotation;
    // The player's ship, with its fires; null draws neither.
    const Mesh* ship = nullptr;
    Vec3 shipAt;
    Mat4 shipRotation;
    int showFires = 0;
    float tickCount = 0.0f;
    // Which of the sky's cube maps shows, and the entities mirror.
    int sky = 0;
    EntityBatch missiles;
    EntityBatch enemies;
    // Every blast shares one mesh, each drawn at its own stage.
    Mesh* blastMesh = nullptr;
    std::vector<BlastView> blasts;
    // Light added last in the scene pass.
    Glows glows;
    // A young blast's light on the ship and the enemies: where it is and how
    // strong (0 for none).
    Vec3 blastLightAt;
    float blastLightStrength = 0.0f;
    HudView hud;
};

} // namespace kestrava
