// What the game tests share: a fresh game state with in-memory box meshes for
// the enemies and missiles (loaded, so they give their boxes, but with no
// GPU buffers), a fixed seed, short scripts of ticks and keys, and where a
// frame painted now would place things.
#pragma once

#include "game/GameState.h"
#include "game/OptionRows.h"
#include "game/Paint.h"
#include "game/Tick.h"
#include "math/Random.h"
#include "mesh/Mesh.h"
#include "render/FrameView.h"

#include <gtest/gtest.h>

namespace kestrava::testing {

// A loaded mesh of one group whose box is [-half, half] on every axis.
inline Mesh boxMesh(double half) {
    MeshGroup g;
    g.boundsMin = Vec3(-half, -half, -half);
    g.boundsMax = Vec3(half, half, half);
    Mesh m;
    m.appendGroup(g);
    m.computeBounds();
    m.markLoaded();
    return m;
}

inline void tick(int n) {
    for (int i = 0; i < n; ++i) {
        tickWorld();
    }
}

// Column 3 of an instance transform: where that copy is placed.
inline Vec3 placement(const Mat4& m) {
    return Vec3(m.at(0, 3), m.at(1, 3), m.at(2, 3));
}

// Where a frame painted now would place enemy `slot`.
inline Vec3 framePlacement(const GameState& s, int slot) {
    FrameView view;
    fillFrameView(s, view);
    return placement(view.enemies.transforms.at(static_cast<std::size_t>(slot)));
}

class GameWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        gameState() = GameState{};
        resetOptionRows();
        GameState& s = gameState();
        s.ship.position = Vec3(0.0, 5.0, 50.0);
        s.enemies.mesh = &enemyMesh;
        s.missiles.mesh = &missileMesh;
        s.pointer.viewWidth = 800.0;
        s.pointer.viewHeight = 600.0;
        seedRandom(7);
    }
    // The state outlives the test; leave no pointers into this fixture.
    void TearDown() override { gameState() = GameState{}; }

    // No enemy comes unless a test asks for one.
    static void holdSpawns() { gameState().spawnCountdown = 1e9f; }

    GameState& s = gameState();
    Mesh enemyMesh = boxMesh(2.0);
    Mesh missileMesh = boxMesh(0.25);
};

} // namespace kestrava::testing
