// Stub until the game logic lands.
#include "game/Missiles.h"
