// Stub until the game logic lands.
#include "game/GameState.h"

namespace kestrava {

GameState& gameState() {
    static GameState state;
    return state;
}

} // namespace kestrava
