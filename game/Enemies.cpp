// Stub until the game logic lands.
#include "game/Enemies.h"
