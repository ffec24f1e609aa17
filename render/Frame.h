// One frame into the current GL context's back buffer: the 3D scene into the
// offscreen framebuffer, its copy to the window, the ship's fire overlay and
// the HUD. The game state arrives as a FrameView (render sits below game), and
// the entities draw themselves through a callback. Never touches the window.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"
#include "render/Hud.h"

#include <cstdint>

namespace kestrava {

struct FrameView {
    Mat4 viewRotation;
    Vec3 cameraOffset;
    Vec3 shipPosition;
    Mat4 shipRotation;
    int playerModel = 0;
    int showFires = 0;
    float tickCount = 0.0f;
    HudView hud;
    // Draws missiles, enemies and explosions; called with the deform program
    // in use and the view rotation on the modelview stack. May be null.
    void (*drawEntities)() = nullptr;
};

// Everything after the size bookkeeping: offscreen scene, copy, fires, HUD.
void renderFrame(double width, double height, const FrameView& view);
void drawScene(float width, float height, const FrameView& view);
void drawShip(const FrameView& view);
void postProcessPass(float width, float height, const FrameView& view);
void drawShipFires(const FrameView& view);

// The fixed-function copy of a colour texture over the whole window (the
// frame's second pass; the bench's baseline). Leaves unit 0 texturing in 2D.
void copyToWindow(float width, float height, std::uint32_t colourTexture);

// For drawEntities: places one entity (the modelview is pushed, then
// translated) and restores the frame afterwards.
void pushTranslation(const Vec3& offset);
void popTranslation();

} // namespace kestrava
