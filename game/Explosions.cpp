// Stub until the game logic lands.
#include "game/Explosions.h"
