// The enemy list: which enemy a missile hits, one missile per enemy per tick,
// the cap of 50, and the removal of enemies that left the play volume.
#include "GameWorld.h"

#include <cmath>

namespace kestrava::testing {
namespace {

class Enemies : public GameWorld {
  protected:
    // The drift an enemy spawned right after seedRandom(seed) gets.
    static Vec3 driftOf(unsigned seed) {
        EnemyList probe;
        seedRandom(seed);
        probe.spawn(Vec3());
        return probe.enemies().front().velocity;
    }

    // Spawns with the drift of `seed` so that the enemy is at `at` after
    // `updates` running updates.
    void spawnReaching(unsigned seed, Vec3 at, int updates) {
        const Vec3 v = driftOf(seed);
        seedRandom(seed);
        s.enemies.spawn(Vec3(at.x - updates * v.x, at.y - updates * v.y, at.z - updates * v.z));
    }

    void update(bool running = true) {
        s.enemies.update(s.missiles, s.explosions, s.score, running);
    }
};

TEST_F(Enemies, OneMissileInTwoBoxesHitsOnlyTheFrontEnemy) {
    spawnReaching(1, Vec3(0, 0, 120), 1);
    spawnReaching(2, Vec3(0.5, 0, 121), 1);
    s.missiles.fire(Vec3(0.25, 0, 120.5), Vec3(), Mat4());
    update();
    EXPECT_EQ(s.score, 10u);
    ASSERT_EQ(s.enemies.size(), 1u);
    EXPECT_NEAR(s.enemies.enemies().front().position.x, 0.5, 1e-9);
    EXPECT_EQ(s.missiles.size(), 0u);
    ASSERT_EQ(s.explosions.size(), 1u);
    EXPECT_NEAR(s.explosions.front().position().z, 120.0, 1e-9);
}

TEST_F(Enemies, EachEnemyConsumesOneMissilePerTick) {
    spawnReaching(3, Vec3(0, 0, 120), 1);
    s.missiles.fire(Vec3(0, 0, 120.5), Vec3(), Mat4());
    s.missiles.fire(Vec3(0, 0, 119.5), Vec3(), Mat4());
    update();
    EXPECT_EQ(s.score, 10u);
    EXPECT_EQ(s.explosions.size(), 1u);
    ASSERT_EQ(s.missiles.size(), 1u);
    EXPECT_EQ(s.missiles.missiles().front().position.z, 119.5);
}

TEST_F(Enemies, FullListTakesANewEnemyOnlyAfterAKill) {
    for (int i = 0; i <= EnemyList::kMaxEnemies; ++i) {
        s.enemies.spawn(Vec3(0, 0, 100 + i));
    }
    ASSERT_EQ(s.enemies.size(), 50u);
    EXPECT_EQ(s.enemies.enemies().back().position.z, 149.0);
    s.missiles.fire(s.enemies.enemies().front().position + s.enemies.enemies().front().velocity,
                    Vec3(), Mat4());
    update();
    ASSERT_EQ(s.enemies.size(), 49u);
    s.enemies.spawn(Vec3(0, 0, 200));
    EXPECT_EQ(s.enemies.enemies().back().position.z, 200.0);
}

struct VolumeCase {
    Vec3 at;
    bool kept;
};

// Leaving the play volume removes an enemy in the next running update, with
// no score and no explosion; the bounds are strict.
TEST_F(Enemies, LeavingThePlayVolumeRemovesWithoutScore) {
    const VolumeCase table[] = {
        {{0, 0, -99.5}, true},  {{0, 0, -100.5}, false}, {{99.5, 0, 0}, true},
        {{100.5, 0, 0}, false}, {{-100.5, 0, 0}, false}, {{0, 99.5, 0}, true},
        {{0, -99.5, 0}, true},  {{0, -100.5, 0}, false}, {{0, 100.5, 0}, false},
        {{0, 0, 300.0}, true},
    };
    for (const VolumeCase& c : table) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
        s.enemies = EnemyList{};
        s.enemies.mesh = &enemyMesh;
        spawnReaching(5, c.at, 1);
        update(false);
        EXPECT_EQ(s.enemies.size(), 1u) << "a paused update removes nothing";
        update();
        EXPECT_EQ(s.enemies.size(), c.kept ? 1u : 0u);
    }
    EXPECT_EQ(s.score, 0u);
    EXPECT_TRUE(s.explosions.empty());
}

TEST_F(Enemies, HoveringEnemyLeavesAfterItsMaximumAge) {
    // A seed whose drift keeps the enemy inside the volume for 3001 updates.
    unsigned seed = 1;
    for (;; ++seed) {
        const Vec3 v = driftOf(seed);
        if (std::fabs(v.x) < 0.06 && std::fabs(v.y) < 0.06 && std::fabs(v.z) < 0.06) {
            break;
        }
    }
    spawnReaching(seed, Vec3(), EnemyList::kMaxAge / 2);
    for (int i = 0; i < 100; ++i) {
        update(false);
    }
    for (int i = 0; i < EnemyList::kMaxAge; ++i) {
        update();
    }
    ASSERT_EQ(s.enemies.size(), 1u);
    EXPECT_EQ(s.enemies.enemies().front().age, EnemyList::kMaxAge);
    update();
    EXPECT_EQ(s.enemies.size(), 0u);
}

} // namespace
} // namespace kestrava::testing
