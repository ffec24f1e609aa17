// The world tick end to end: the spawn schedule and its random draws, what a
// pause stops and what it does not, the best score, the explosions' lifetime,
// and a world whose meshes are missing.
#include "GameWorld.h"

#include "game/Controls.h"

#include <cstdlib>

namespace kestrava::testing {
namespace {

using Tick = GameWorld;

struct ScheduleCase {
    float countdown;
    float spawnRate;
    std::vector<int> spawnTicks; // 1-based ticks that add an enemy
};

TEST_F(Tick, SpawnScheduleFollowsTheCountdown) {
    // The check comes before the decrement: a countdown of c spawns after c
    // rounded up ticks; at rate 1 the interval is exactly 10.
    const ScheduleCase table[] = {
        {0.0f, 0.5f, {1}}, {0.5f, 0.5f, {2}},  {1.0f, 0.5f, {2}},
        {1.5f, 0.5f, {3}}, {-3.0f, 0.5f, {1}}, {0.0f, 1.0f, {1, 11, 21, 31}},
    };
    for (const ScheduleCase& c : table) {
        SCOPED_TRACE(c.countdown);
        s.enemies = EnemyList{};
        s.spawnCountdown = c.countdown;
        s.spawnRate = c.spawnRate;
        std::vector<int> spawned;
        for (int t = 1; t <= 35; ++t) {
            s.paused = true; // keep the enemies where they are
            const std::size_t before = s.enemies.size();
            tickWorld();
            if (s.enemies.size() > before) {
                spawned.push_back(t);
            }
        }
        const std::size_t expected = c.spawnRate == 1.0f ? c.spawnTicks.size() : 1u;
        ASSERT_EQ(spawned.size(), expected);
        EXPECT_EQ(std::vector<int>(spawned.begin(), spawned.begin() + static_cast<long>(expected)),
                  c.spawnTicks);
    }
}

TEST_F(Tick, SpawnDrawsPositionThenDriftThenCountdown) {
    s.paused = true;
    std::srand(1234);
    const int z = 100 + std::rand() % 50;
    const int y = -10 + std::rand() % 20;
    const int x = -20 + std::rand() % 40;
    const double f = (std::rand() % 1000) / 1000.0;
    const double sy = (std::rand() % 200 - 100) / 100.0;
    const double sx = (std::rand() % 200 - 100) / 100.0;
    const int n = 200 + std::rand() % 300;

    seedRandom(1234);
    tickWorld();
    ASSERT_EQ(s.enemies.size(), 1u);
    const Enemy& e = s.enemies.enemies().front();
    EXPECT_EQ(e.position, Vec3(x, y, z));
    const double drift = 0.15f; // the single-precision constant, widened
    EXPECT_EQ(e.velocity, Vec3(sx * drift, sy * drift, -(f * 10.0) * drift));
    EXPECT_EQ(s.spawnCountdown, static_cast<float>(n * 0.5 + 10.0) - 1.0f);
}

TEST_F(Tick, PauseStopsMovementAndHitsButNotSpawnsExplosionsOrFire) {
    s.enemies.spawn(Vec3(0.0, 5.0, 53.0));
    tickWorld(); // spawns a second enemy, moves both once, running
    const std::size_t enemiesBefore = s.enemies.size();
    const Vec3 target = s.enemies.enemies().front().position;
    onKeyDown('p');
    onKeyDown('j');
    s.missiles.fire(target, Vec3(), Mat4()); // sits inside the first enemy's box
    onKeyDown('e');
    s.spawnCountdown = 0.0f;
    const Mat4 view = s.viewRotation;

    tick(30);
    EXPECT_EQ(s.enemies.enemies().front().position, target);
    EXPECT_EQ(s.score, 0u);
    EXPECT_EQ(s.missiles.size(), 1u);
    EXPECT_EQ(s.enemies.size(), enemiesBefore + 1) << "spawning goes on";
    EXPECT_TRUE(s.explosions.empty()) << "the E explosion played out";
    EXPECT_EQ(s.tickCount, 31u);
    EXPECT_EQ(s.ship.angles[1], 0.0);
    EXPECT_EQ(s.viewRotation, view);

    // A zoom while paused reaches the paused enemies' placements at once.
    zoomIn();
    EXPECT_EQ(framePlacement(s, 0), Vec3(-target.x, -target.y, 20.0 - target.z));
    tickWorld();

    // Fire still steps every missile, and the hit lands once the game runs.
    onKeyDown('z');
    EXPECT_EQ(s.missiles.missiles().front().position, target);
    onKeyDown('p');
    tickWorld();
    EXPECT_EQ(s.score, 10u);
    EXPECT_EQ(s.explosions.size(), 1u);
    EXPECT_EQ(s.kills, 1u) << "the kill counts, the E explosion does not";
}

TEST_F(Tick, BestScoreRisesWithTheScoreAndNeverFalls) {
    struct Case {
        unsigned best;
        unsigned score;
        unsigned after;
    };
    for (const Case c : {Case{0, 0, 0}, Case{0, 30, 30}, Case{50, 30, 50}, Case{50, 60, 60}}) {
        s.bestScore = c.best;
        s.score = c.score;
        s.paused = true; // a paused game's score still counts
        tickWorld();
        EXPECT_EQ(s.bestScore, c.after) << c.best << " " << c.score;
    }
}

TEST_F(Tick, UnturnedViewStaysExactlyIdentity) {
    // The pull's two weights must sum to exactly 1: a rounded 1 - t lets the
    // diagonal sink by about 2e-8 a tick toward a point below 1.
    holdSpawns();
    tick(1000);
    EXPECT_EQ(s.ship.rotation, Mat4());
    EXPECT_EQ(s.viewRotation, Mat4());
}

TEST_F(Tick, ExplosionLastsExactlyThirtySteps) {
    holdSpawns();
    onKeyDown('E');
    ASSERT_EQ(s.explosions.size(), 1u);
    EXPECT_EQ(s.explosions.front().position(), Vec3(0.0, 0.0, 20.0));
    for (int step = 1; step <= 29; ++step) {
        tickWorld();
        ASSERT_EQ(s.explosions.size(), 1u) << step;
        // Steps 26 to 30 hand the final shape to the mesh.
        EXPECT_EQ(s.explosions.front().shownPercent() >= 1.0f, step >= 26) << step;
    }
    tickWorld();
    EXPECT_TRUE(s.explosions.empty());
}

TEST_F(Tick, MissingMeshesKeepMissilesAndExplosionsGoing) {
    s.enemies.mesh = nullptr;
    s.missiles.mesh = nullptr;
    onKeyDown('z');
    onKeyDown('e');
    tick(49);
    ASSERT_EQ(s.missiles.size(), 1u);
    EXPECT_EQ(s.missiles.missiles().front().position.z, 100.0);
    EXPECT_TRUE(s.explosions.empty());
    ASSERT_EQ(s.enemies.size(), 1u);
    const Vec3 spawnedAt = s.enemies.enemies().front().position;
    tick(1);
    EXPECT_EQ(s.missiles.size(), 0u);
    EXPECT_EQ(s.enemies.enemies().front().position, spawnedAt) << "no mesh, no movement";
}

} // namespace
} // namespace kestrava::testing
