// Missile flight: firing, one straight step per running update, leaving the
// cube and the strict box test that lets an enemy consume one. Without the
// missile mesh they still fly.
#include "game/Missiles.h"

#include "assets/AssetStore.h"

#include <cmath>

namespace kestrava {

void MissileList::load() {
    AssetStore* store = AssetStore::instance();
    mesh = store ? store->mesh("missile.obj") : nullptr;
}

void MissileList::fire(Vec3 position, Vec3 direction, const Mat4& rotation) {
    if (missiles_.size() >= kMaxMissiles) {
        return;
    }
    Missile m;
    m.position = position;
    m.velocity = direction;
    m.rotation = rotation;
    missiles_.push_back(m);
}

void MissileList::update(float bound, bool running) {
    if (!running) {
        return;
    }
    for (Missile& m : missiles_) {
        m.position = m.position + m.velocity;
    }
    // A coordinate exactly on the bound keeps the missile.
    const double b = bound;
    missiles_.remove_if([b](const Missile& m) {
        for (int a = 0; a < 3; ++a) {
            if (m.position[a] < -b || m.position[a] > b) {
                return true;
            }
        }
        return false;
    });
}

bool MissileList::hitTest(Vec3 centre, Vec3 size) {
    for (auto it = missiles_.begin(); it != missiles_.end(); ++it) {
        const Vec3 d = it->position - centre;
        if (std::fabs(d.x) < size.x / 2 && std::fabs(d.y) < size.y / 2 &&
            std::fabs(d.z) < size.z / 2) {
            missiles_.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace kestrava
