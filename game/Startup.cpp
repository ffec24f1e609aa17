// Start-up sequence of the game; empty until the asset store and the world exist.
#include "game/Startup.h"

namespace kestrava {

void startGame() {}

} // namespace kestrava
