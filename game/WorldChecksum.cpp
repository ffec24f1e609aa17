// FNV-1a over the bytes of each value, doubles by their bits: two worlds sum
// the same only when every field is equal to the bit, which is what a replay
// promises.
#include "game/WorldChecksum.h"

#include "game/GameState.h"
#include "math/Fnv1a.h"
#include "math/Random.h"

#include <bit>

namespace kestrava {

namespace {

class Sum {
  public:
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ = fnv1a::step(hash_, (v >> (8 * i)) & 0xFF);
        }
    }
    void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
    void add(float v) { add(std::uint64_t{std::bit_cast<std::uint32_t>(v)}); }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(unsigned v) { add(std::uint64_t{v}); }
    void add(bool v) { add(std::uint64_t{v ? 1u : 0u}); }
    void add(const Vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = fnv1a::kOffset;
};

} // namespace

std::uint64_t worldChecksum(const GameState& s) {
    Sum sum;
    sum.add(s.score);
    sum.add(s.kills);
    // As the float it once was, so recordings kept from then sum the same
    // (exact far beyond the longest game a file may hold).
    sum.add(static_cast<float>(s.tickCount));
    sum.add(s.spawnCountdown);
    sum.add(s.spawnRate);
    sum.add(s.paused);
    sum.add(s.pausedBeforeControls);
    sum.add(s.controlsShown);
    sum.add(s.pitchDownHeld);
    sum.add(s.turnLeftHeld);
    sum.add(s.pitchUpHeld);
    sum.add(s.turnRightHeld);
    sum.add(s.ship.position);
    sum.add(s.ship.angles);
    sum.add(randomSeed());
    sum.add(randomDraws());
    sum.add(static_cast<std::uint64_t>(s.enemies.size()));
    for (const Enemy& e : s.enemies.enemies()) {
        sum.add(e.position);
        sum.add(e.velocity);
        sum.add(e.age);
        sum.add(e.hit);
    }
    sum.add(static_cast<std::uint64_t>(s.missiles.size()));
    for (const Missile& m : s.missiles.missiles()) {
        sum.add(m.position);
        sum.add(m.velocity);
    }
    sum.add(static_cast<std::uint64_t>(s.explosions.size()));
    for (const Explosion& x : s.explosions) {
        sum.add(x.position());
        sum.add(x.percent());
        sum.add(x.isFinished());
    }
    return sum.value();
}

} // namespace kestrava
