// Everything a running game holds: score, pause and panel flags, held turn
// keys, the spawn countdown, the option values, the view, the player's ship,
// the entity lists, the pointer, the loudness and what the screen tells the
// player for a moment. Exactly one exists for the run
// (gameState()); the tick, the controls and the frame read and write it
// directly. Nothing here touches GL or the platform.
#pragma once

#include "game/Enemies.h"
#include "game/Explosions.h"
#include "game/Missiles.h"
#include "game/SoundLevel.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

#include <cstdint>
#include <string>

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
};

struct GameState {
    // Start-up has finished: until then there is nothing to paint.
    bool started = false;
    unsigned score = 0;
    // The highest score of any game on this desktop, this one's included; the
    // shell loads and keeps it.
    unsigned bestScore = 0;
    // Ticks run since the world started, paused or not: the world's clock for
    // what moves on its own, and what a recording stamps its inputs with.
    std::uint32_t tickCount = 0;
    bool panelVisible = false;
    bool paused = false;
    bool pitchDownHeld = false;
    bool turnLeftHeld = false;
    bool pitchUpHeld = false;
    bool turnRightHeld = false;
    float spawnCountdown = 0.0f;
    // The panel's options (OptionTable.h): the sky shown (and the music
    // heard), the ship's fires, how often enemies come, the ship's hull.
    int sky = 0;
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
    // Enemies destroyed since start; the shell rumbles a gamepad when it grows.
    unsigned kills = 0;
    // The effects' volume; its mute silences everything, music included.
    SoundLevel sound;
    // The music's own volume and switch.
    SoundLevel music;
    // The controls list over the paused game, and whether the game was
    // paused before it opened (closing it restores that).
    bool controlsShown = false;
    bool pausedBeforeControls = false;
    // The panel row a gamepad's D-pad works on; -1 until it picks one.
    int panelRow = -1;
    // False while a replay plays: the options then change by the values it
    // recorded, so no drag or step of the pointer or a gamepad moves a knob.
    bool knobsFollowInput = true;
    // A short line in the corner (the volume, a hint) for noticeTicks more ticks.
    std::string notice;
    int noticeTicks = 0;
};

// Shows `text` in the corner for `ticks` ticks, replacing any earlier notice.
void showNotice(GameState& s, std::string text, int ticks);

// The one game of the run.
GameState& gameState();

} // namespace kestrava
