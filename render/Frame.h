// One frame into the current GL context's back buffer in three passes: the
// 3D scene, the ship's fire overlay blended over it, and the HUD. The game
// state arrives as a FrameView (render sits below game), and the entities
// draw themselves through a callback. Never touches the window.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"
#include "render/Glows.h"
#include "render/Hud.h"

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

// Everything after the size bookkeeping: the three passes below, in order.
void renderFrame(double width, double height, const FrameView& view);
// Clears depth (and colour when no sky covers it), then the sky, the ship,
// the entities, the blasts and the glows.
void drawScenePass(float width, float height, const FrameView& view);
// The ship's fires, depth tested against the scene just drawn.
void drawFireOverlayPass(float width, float height, const FrameView& view);
// The HUD and, when shown, the options panel, in window pixels.
void drawHudPass(float width, float height, const FrameView& view);
void drawShip(const FrameView& view);
void drawShipFires(const FrameView& view);

// For drawEntities: places one entity (the modelview is pushed, then
// translated) and restores the frame afterwards.
void pushTranslation(const Vec3& offset);
void popTranslation();

} // namespace kestrava
