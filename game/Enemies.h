// The enemies: up to 50 copies of "enemy2.obj" spawned far ahead with a
// random drift toward the viewer, hit by missiles inside their mesh's box,
// and dropped once they leave the play volume so new ones keep coming. Pure
// game logic: positions only; the mesh gives their box, and the frame is
// told where they are when it is drawn.
#pragma once

#include "game/Explosions.h"
#include "game/Missiles.h"
#include "math/Vec3.h"
#include "mesh/MaxInstances.h"

#include <list>

namespace kestrava {

class Mesh;

struct Enemy {
    Vec3 position;
    Vec3 velocity;
    bool hit = false;
    // Running updates survived; an enemy hovering too long leaves the play.
    int age = 0;
};

class EnemyList {
  public:
    static constexpr int kMaxEnemies = 50;
    // They are drawn as copies of one mesh in one call.
    static_assert(kMaxEnemies <= kMaxInstances, "every enemy needs an instance slot");
    // The play volume: an enemy beyond it can no longer be reached.
    static constexpr double kBehindViewerZ = -100.0;
    static constexpr double kSideBound = 100.0;
    static constexpr int kMaxAge = 3000;

    // Takes "enemy2.obj" from the asset store (null when there is none).
    void load();
    // Appends one enemy with a random drift unless 50 are alive.
    void spawn(Vec3 position);
    // When running: moves, resolves hits and drops enemies out of the play
    // volume; nothing without a mesh.
    void update(MissileList& missiles, ExplosionList& explosions, unsigned& score, bool running);

    const std::list<Enemy>& enemies() const { return enemies_; }
    std::size_t size() const { return enemies_.size(); }
    Mesh* mesh = nullptr;

  private:
    std::list<Enemy> enemies_;
};

} // namespace kestrava
