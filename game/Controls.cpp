// Input handlers; empty until the game state they change exists.
#include "game/Controls.h"

namespace kestrava {

void onKeyDown(int) {}
void onKeyUp(int) {}
void onMouseDown(int, int, int) {}
void onMouseUp(int) {}
void onMouseMove(int, int) {}
void zoomIn() {}
void zoomOut() {}
void onFocusLost() {}

} // namespace kestrava
