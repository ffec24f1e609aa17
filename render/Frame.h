// One frame into the current GL context's back buffer in three passes: the
// 3D scene, the ship's fire overlay blended over it, and the HUD. Everything
// drawn comes from the FrameView the game fills (render sits below game);
// every pass begins and ends here. Never touches the window.
#pragma once

#include "render/FrameView.h"

namespace kestrava {

// Everything after the size bookkeeping: the three passes below, in order.
void renderFrame(double width, double height, const FrameView& view);
// Clears depth (and colour when no sky covers it), then the sky, the ship,
// the missiles, the enemies, the blasts and the glows.
void drawScenePass(float width, float height, const FrameView& view);
// The ship's fires, depth tested against the scene just drawn.
void drawFireOverlayPass(float width, float height, const FrameView& view);
// The HUD and, when shown, the options panel, in window pixels.
void drawHudPass(float width, float height, const FrameView& view);

} // namespace kestrava
