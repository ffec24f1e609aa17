// Stub until the HUD lands.
#include "render/Hud.h"

namespace kestrava {

void drawHud(float, float, const HudView&) {}

} // namespace kestrava
