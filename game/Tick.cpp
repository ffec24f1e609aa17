// One step of the world; empty until the entities exist.
#include "game/Tick.h"

namespace kestrava {

void tickWorld() {}

} // namespace kestrava
