// The enemies: up to 50 copies of "enemy2.obj" spawned far ahead with a
// random drift toward the viewer, hit by missiles inside their mesh's box,
// and dropped once they leave the play volume so new ones keep coming. Pure
// game logic: positions and instance matrices; drawing hands the count on.
#pragma once

#include "game/Explosions.h"
#include "game/Missiles.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

#include <list>

namespace kestrava {

class Mesh;

struct Enemy {
    Vec3 position;
    Vec3 velocity;
    Mat4 transform;
    bool hit = false;
    // Running updates survived; an enemy hovering too long leaves the play.
    int age = 0;
};

class EnemyList {
  public:
    static constexpr int kMaxEnemies = 50;
    // The play volume: an enemy beyond it can no longer be reached.
    static constexpr double kBehindViewerZ = -100.0;
    static constexpr double kSideBound = 100.0;
    static constexpr int kMaxAge = 3000;

    // Takes "enemy2.obj" from the asset store (null when there is none).
    void load();
    // Appends one enemy with a random drift unless 50 are alive.
    void spawn(Vec3 position);
    // Moves, writes matrices and, when running, resolves hits and drops enemies
    // out of the play volume; nothing without a mesh.
    void update(Vec3 cameraOffset, MissileList& missiles, ExplosionList& explosions,
                unsigned& score, bool running);
    // One instanced draw with the program in use; nothing without a mesh.
    void draw() const;

    const std::list<Enemy>& enemies() const { return enemies_; }
    std::size_t size() const { return enemies_.size(); }
    Mesh* mesh = nullptr;

  private:
    std::list<Enemy> enemies_;
};

} // namespace kestrava
