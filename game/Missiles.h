// The player's missiles: up to 50 copies of "missile.obj" flying straight at
// one unit per running update until they leave the cube [-bound, bound]^3 or
// an enemy's hit test consumes them. Pure game logic: positions and instance
// matrices only; drawing hands the count to the mesh.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"

#include <list>

namespace kestrava {

class Mesh;

struct Missile {
    Vec3 position;
    Vec3 velocity;
    Mat4 rotation;
    Mat4 transform;
};

class MissileList {
  public:
    static constexpr int kMaxMissiles = 50;
    // Half side of the cube missiles fly in; the tick and the fire key pass it.
    static constexpr float kBound = 100.0f;

    // Takes "missile.obj" from the asset store (null when there is none).
    void load();
    // Appends one missile unless 50 are in flight.
    void fire(Vec3 position, Vec3 direction, const Mat4& rotation);
    // Moves (when running), writes instance matrices, then (when running)
    // drops missiles outside the bound. Without a mesh only the matrices are
    // skipped.
    void update(Vec3 cameraOffset, float bound, bool running);
    // Removes the first missile strictly inside the box and says whether it found one.
    bool hitTest(Vec3 centre, Vec3 size);
    // One instanced draw with the program in use; nothing without a mesh.
    void draw() const;

    const std::list<Missile>& missiles() const { return missiles_; }
    std::size_t size() const { return missiles_.size(); }
    Mesh* mesh = nullptr;

  private:
    std::list<Missile> missiles_;
};

} // namespace kestrava
