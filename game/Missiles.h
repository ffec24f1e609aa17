// The player's missiles: up to 50 copies of "missile.obj" flying straight at
// one unit per running update until they leave the cube [-bound, bound]^3 or
// an enemy's hit test consumes them. Pure game logic: positions and the
// firing rotation; the frame is told where they are when it is drawn.
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"
#include "mesh/MaxInstances.h"

#include <list>

namespace kestrava {

class Mesh;

struct Missile {
    Vec3 position;
    Vec3 velocity;
    Mat4 rotation;
};

class MissileList {
  public:
    static constexpr int kMaxMissiles = 50;
    // They are drawn as copies of one mesh in one call.
    static_assert(kMaxMissiles <= kMaxInstances, "every missile needs an instance slot");
    // Half side of the cube missiles fly in; the tick and the fire key pass it.
    static constexpr float kBound = 100.0f;

    // Takes "missile.obj" from the asset store (null when there is none).
    void load();
    // Appends one missile unless 50 are in flight.
    void fire(Vec3 position, Vec3 direction, const Mat4& rotation);
    // When running: moves, then drops missiles outside the bound. They fly
    // without a mesh too.
    void update(float bound, bool running);
    // Removes the first missile strictly inside the box and says whether it found one.
    bool hitTest(Vec3 centre, Vec3 size);

    const std::list<Missile>& missiles() const { return missiles_; }
    std::size_t size() const { return missiles_.size(); }
    Mesh* mesh = nullptr;

  private:
    std::list<Missile> missiles_;
};

} // namespace kestrava
