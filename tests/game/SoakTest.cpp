// A long seeded game of random input: the lists stay within their caps and
// enemies keep coming to the end, because those that fly past are dropped.
// Run under the sanitizers it also shows the game neither leaks nor reads
// out of bounds.
#include "GameWorld.h"

#include "game/Controls.h"

#include <random>

namespace kestrava::testing {
namespace {

using Soak = GameWorld;

TEST_F(Soak, HundredThousandTicksOfRandomInput) {
    std::mt19937 input(20240611u); // the script; the game draws from its own sequence
    seedRandom(99);
    const int keys[] = {'z', 'Z', 'i', 'J', 'k', 'L', 'r', 'e', 's', 'q', 'p'};
    auto chance = [&input](unsigned outOf) { return input() % outOf == 0; };

    constexpr int kTicks = 100000;
    constexpr int kLastStretch = 5000;
    int spawnsInLastStretch = 0;
    unsigned lastScore = 0;
    for (int t = 0; t < kTicks; ++t) {
        if (chance(3)) {
            const int key = keys[input() % std::size(keys)];
            // Pause is rare and short-lived so the game mostly runs.
            if ((key != 'p' || chance(50)) && (key != 's' || chance(10))) {
                onKeyDown(key);
            }
            onKeyUp(keys[input() % std::size(keys)]);
        }
        if (chance(20)) {
            onMouseDown(static_cast<int>(input() % 800), static_cast<int>(input() % 600),
                        static_cast<int>(input() % 5));
        }
        if (chance(4)) {
            onMouseMove(static_cast<int>(input() % 800), static_cast<int>(input() % 600));
        }
        if (chance(25)) {
            onMouseUp(static_cast<int>(input() % 5));
        }
        if (chance(200)) {
            chance(2) ? zoomIn() : zoomOut();
        }
        if (chance(5000)) {
            onFocusLost();
        }
        if (s.paused && chance(100)) {
            onKeyDown('P');
        }

        const std::size_t before = s.enemies.size();
        const bool due = s.spawnCountdown <= 0.0f;
        tickWorld();
        ASSERT_LE(s.enemies.size(), 50u) << "tick " << t;
        ASSERT_LE(s.missiles.size(), 50u) << "tick " << t;
        ASSERT_LE(s.explosions.size(), 60u) << "tick " << t;
        ASSERT_GE(s.score, lastScore);
        lastScore = s.score;
        if (due && t >= kTicks - kLastStretch) {
            // A due spawn that found a full list would leave the size as is
            // unless an enemy also left in this tick; count only clear adds.
            spawnsInLastStretch += s.enemies.size() > before ? 1 : 0;
        }
    }
    EXPECT_GT(spawnsInLastStretch, 5);
    EXPECT_GT(s.score, 0u);
    EXPECT_EQ(s.tickCount, static_cast<std::uint32_t>(kTicks));
}

} // namespace
} // namespace kestrava::testing
