// One fixed step of the world: the spawn countdown, the entity updates (each
// kill counted and heard), the explosions, the tick counter and the notice,
// then (unless paused) the ship's turn and the view's pull toward it. The
// order matters; the clock is the shell's.
#include "game/Tick.h"

#include "game/BlastSound.h"
#include "game/GameState.h"
#include "math/Random.h"

#include <algorithm>
#include <iterator>

namespace kestrava {

namespace {
// Single precision as the state stores it; blend forms 1 - t from 0.1f in
// double.
constexpr float kViewPull = 0.1f;
constexpr float kTurnStep = 1.0f;

void spawnWhenDue(GameState& s) {
    if (s.spawnCountdown > 0.0f) {
        return;
    }
    // Drawn z, then y, then x: the order decides which rand() value goes where.
    const int z = randomInt(100, 150);
    const int y = randomInt(-10, 10);
    const int x = randomInt(-20, 20);
    s.enemies.spawn(Vec3(x, y, z));
    const int n = randomInt(200, 500);
    // Worked out in double from the float rate, then stored back as a float.
    s.spawnCountdown = static_cast<float>(n * (1.0 - static_cast<double>(s.spawnRate)) + 10.0);
}

void stepExplosions(ExplosionList& explosions) {
    for (Explosion& e : explosions) {
        e.step();
    }
    explosions.remove_if([](const Explosion& e) { return e.isFinished(); });
}

// Each turn's step is clamped on its own, pitch down before pitch up and left
// before right, so two opposite turns held at a limit settle one degree
// inside it.
void turnShip(GameState& s) {
    PlayerShip& ship = s.ship;
    const bool held[4] = {s.pitchDownHeld, s.pitchUpHeld, s.turnLeftHeld, s.turnRightHeld};
    const int axis[4] = {0, 0, 1, 1};
    const float sign[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    for (int k = 0; k < 4; ++k) {
        if (held[k]) {
            ship.angles[axis[k]] += sign[k] * kTurnStep;
            ship.rebuildRotation();
        }
    }
}
} // namespace

void tickWorld() {
    GameState& s = gameState();
    const bool running = !s.paused;
    spawnWhenDue(s);
    s.missiles.update(MissileList::kBound, running);
    const std::size_t blastsBefore = s.explosions.size();
    s.enemies.update(s.missiles, s.explosions, s.score, running);
    // The update appends one explosion per kill, at the end of the list.
    auto blast = s.explosions.begin();
    std::advance(blast, static_cast<long>(blastsBefore));
    for (; blast != s.explosions.end(); ++blast) {
        ++s.kills;
        soundBlast(s, blast->position());
    }
    s.bestScore = std::max(s.bestScore, s.score);
    stepExplosions(s.explosions);
    s.spawnCountdown -= 1.0f;
    ++s.tickCount;
    if (s.noticeTicks > 0) {
        --s.noticeTicks;
    }
    if (s.paused) {
        return;
    }
    turnShip(s);
    s.viewRotation = s.viewRotation.blend(s.ship.rotation.inverse(), kViewPull);
}

} // namespace kestrava
