// The one game state of the run, the ship's turn limits and the notice. Starting values
// live in the record's member initialisers; start-up places the ship.
// Nothing here ticks, draws or reads input.
#include "game/GameState.h"

#include "math/Transforms.h"

#include <algorithm>
#include <utility>

namespace kestrava {

namespace {
// Pitch and yaw limits in degrees; a value exactly at a limit stays there.
constexpr double kMaxPitch = 45.0;
constexpr double kMaxYaw = 65.0;
} // namespace

void PlayerShip::rebuildRotation() {
    angles[0] = std::min(std::max(angles[0], -kMaxPitch), kMaxPitch);
    angles[1] = std::min(std::max(angles[1], -kMaxYaw), kMaxYaw);
    rotation = rotationDegrees(angles[0], 'x') * rotationDegrees(angles[1], 'y');
}

void showNotice(GameState& s, std::string text, int ticks) {
    s.notice = std::move(text);
    s.noticeTicks = ticks;
}

GameState& gameState() {
    static GameState state;
    return state;
}

} // namespace kestrava
