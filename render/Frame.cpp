// Stub until the frame lands.
#include "render/Frame.h"

namespace kestrava {

void renderFrame(double, double, const FrameView&) {}
void drawScene(float, float, const FrameView&) {}
void drawShip(const FrameView&) {}
void postProcessPass(float, float, const FrameView&) {}
void drawShipFires(const FrameView&) {}

} // namespace kestrava
