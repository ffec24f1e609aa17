// One frame into the current GL context's back buffer: the 3D scene, the
// ship's fire overlay blended over it, and the HUD. The game state arrives as a FrameView (render
// sits below game), and the entities draw themselves through a callback. Never touches the window.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"
#include "render/Glows.h"
#include "render/Hud.h"

#include <cstdint>

namespace kestrava {

class Mesh;

struct FrameView {
    Mat4 viewRotation;
    Vec3 cameraOffset;
    Vec3 shipPosition;
    Mat4 shipRotation;
    // The player's ship, with its fires; null draws neither.
    const Mesh* ship = nullptr;
    int showFires = 0;
    float tickCount = 0.0f;
    HudView hud;
    // Draws the missiles and enemies; called with the deform program in use
    // and the view rotation on the modelview stack. May be null.
    void (*drawEntities)() = nullptr;
    // Draws the explosions, after the sky, the same way but with additive
    // blending and no depth writes. May be null.
    void (*drawBlended)() = nullptr;
    // Light added last in the scene pass. May be null.
    const Glows* glows = nullptr;
    // A young blast's light on the ship and the enemies: where it is (a
    // scene offset, like the glows) and how strong (0 for none).
    Vec3 blastLightAt;
    float blastLightStrength = 0.0f;
};

// Everything after the size bookkeeping: scene, fires, HUD.
void renderFrame(double width, double height, const FrameView& view);
void drawScene(float width, float height, const FrameView& view);
void drawShip(const FrameView& view);
void postProcessPass(float width, float height, const FrameView& view);
void drawShipFires(const FrameView& view);

// The blasts' and the glows' state: additive blending, depth tested but not
// written, back faces culled. The frame sets it around drawBlended; a test
// drawing one blast on its own does the same.
void beginAdditive();
void endAdditive();

// The fixed-function copy of a colour texture over the whole window (the
// bench's baseline, an offscreen frame's floor). Leaves unit 0 texturing in 2D.
void copyToWindow(float width, float height, std::uint32_t colourTexture);

// For drawEntities: places one entity (the modelview is pushed, then
// translated) and restores the frame afterwards.
void pushTranslation(const Vec3& offset);
void popTranslation();

} // namespace kestrava
