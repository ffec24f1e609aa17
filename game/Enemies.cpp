// Enemy spawning, drift, the missile hit pass and the removal of enemies that
// left the play volume. Without the enemy mesh nothing moves or collides (the
// box size comes from the mesh); spawning still fills the list.
#include "game/Enemies.h"

#include "assets/AssetStore.h"
#include "math/Random.h"
#include "mesh/Mesh.h"

namespace kestrava {

namespace {
// Drift scale kept in single precision: 0.15f is 0.15000000596046448 as a
// double, and the enemies' paths are worked out with that value.
constexpr float kDriftScale = 0.15f;
constexpr unsigned kPointsPerKill = 10;

bool leftPlayVolume(const Enemy& e) {
    return e.position.z < EnemyList::kBehindViewerZ || e.position.x < -EnemyList::kSideBound ||
           e.position.x > EnemyList::kSideBound || e.position.y < -EnemyList::kSideBound ||
           e.position.y > EnemyList::kSideBound || e.age > EnemyList::kMaxAge;
}
} // namespace

void EnemyList::load() {
    AssetStore* store = AssetStore::instance();
    mesh = store ? store->mesh("enemy2.obj") : nullptr;
}

void EnemyList::spawn(Vec3 position) {
    if (enemies_.size() >= kMaxEnemies) {
        return;
    }
    Enemy e;
    e.position = position;
    // The order of the draws fixes which rand() value lands on which axis.
    const double f = randomFraction();
    const double sy = randomSigned();
    const double sx = randomSigned();
    e.velocity = Vec3(sx * kDriftScale, sy * kDriftScale, -(f * 10.0) * kDriftScale);
    enemies_.push_back(e);
}

void EnemyList::update(MissileList& missiles, ExplosionList& explosions, unsigned& score,
                       bool running) {
    if (!mesh || !running) {
        return;
    }
    for (Enemy& e : enemies_) {
        e.position += e.velocity;
        ++e.age;
    }
    const Vec3 size = mesh->boundsMax() - mesh->boundsMin();
    for (Enemy& e : enemies_) {
        if (missiles.hitTest(e.position, size)) {
            e.hit = true;
            score += kPointsPerKill;
            Explosion blast;
            blast.start(e.position);
            explosions.push_back(blast);
        }
    }
    // Enemies out of missile range would otherwise hold their places for good
    // and, once fifty have gone by, stop all spawning.
    enemies_.remove_if([](const Enemy& e) { return e.hit || leftPlayVolume(e); });
}

} // namespace kestrava
