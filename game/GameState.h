// Everything a running game holds: score, pause and panel flags, held turn
// keys, the spawn countdown, the option values, the view, the player's ship,
// the entity lists and the pointer. Exactly one exists for the run
// (gameState()); the tick, the controls and the frame read and write it
// directly. Nothing here touches GL or the platform.
#pragma once

#include "game/Enemies.h"
#include "game/Explosions.h"
#include "game/Missiles.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

namespace kestrava {

struct PlayerShip {
    Vec3 position;
    // Degrees: [0] about x in [-45, 45], [1] about y in [-65, 65], [2] stays 0.
    Vec3 angles;
    Mat4 rotation;

    // Clamps the angles, then rotation = Rx(angles[0]) * Ry(angles[1]).
    void rebuildRotation();
};

struct PointerState {
    int lastX = 0;
    int lastY = 0;
    double viewWidth = 0.0;
    double viewHeight = 0.0;
    bool leftDrag = false;
    bool middleDrag = false;
    bool rightDrag = false;
    bool frameReady = false;
};

struct GameState {
    unsigned score = 0;
    // The highest score of any game on this desktop, this one's included; the
    // shell loads and keeps it.
    unsigned bestScore = 0;
    float tickCount = 0.0f;
    bool panelVisible = false;
    bool paused = false;
    bool keyIHeld = false;
    bool keyJHeld = false;
    bool keyKHeld = false;
    bool keyLHeld = false;
    float spawnCountdown = 0.0f;
    int showFires = 0;
    int playerModel = 0;
    float spawnRate = 0.5f;
    Vec3 cameraOffset;
    Mat4 viewRotation;
    PlayerShip ship;
    EnemyList enemies;
    MissileList missiles;
    ExplosionList explosions;
    PointerState pointer;
};

// The one game of the run.
GameState& gameState();

} // namespace kestrava
