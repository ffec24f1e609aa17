// Fire on frames of the real game: a blast close to the eye, from its flash
// to the frame after its last step, its light on the hulls near it, and a
// missile's exhaust trail as the player sees it from behind, 40 units out. The world is paused
// while the blast burns (explosions still step), so every other pixel stays put.
#include "ShotFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <unistd.h>

namespace {

using namespace kestrava::testing;

// E starts a blast at tick 3; its 30th step, in tick 32, removes it, so the
// frame of tick 31 is its last. The engines are shown at rest while paused
// and then while turning, once the missile is gone. Z at tick 35 fires a missile from the ship
// at (0, 5, 50) straight ahead; it flies a unit a tick, two in its first.
constexpr const char* kFireSession = R"(0 seed 11
0 set enemy_spawn_rate 0
0 set paused 1
0 set bestScore 50
2 shot calm.png
3 key e
3 shot blast-1.png
9 shot blast-7.png
27 shot blast-25.png
31 shot blast-29.png
32 shot blast-gone.png
33 set show_fires 1
33 shot engines.png
34 set show_fires 0
34 set paused 0
34 shot before-missile.png
35 key z
73 shot missile-40.png
90 set show_fires 1
90 shot engines-steady.png
91 key-down j
96 shot engines-turning.png
)";

bool isWarm(const Pixel& p) {
    return p.r >= 170 && p.r - p.b >= 70;
}

bool isHot(const Pixel& p) {
    return p.r >= 245 && p.g >= 200;
}

struct Tally {
    int changed = 0;
    int warm = 0;
    int hot = 0;
    int largestStep = 0; // the largest change of one channel
};

Tally tally(const Frame& before, const Frame& after) {
    Tally t;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (after.same(before, x, y)) {
                continue;
            }
            const Pixel p = after.at(x, y);
            const Pixel q = before.at(x, y);
            ++t.changed;
            t.warm += isWarm(p) && !isWarm(q);
            t.hot += isHot(p) && !isHot(q);
            t.largestStep = std::max(
                {t.largestStep, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return t;
}

struct FireScript {
    static constexpr const char* folder = "kestrava-fire";
    static constexpr const char* text = kFireSession;
};
class Fire : public ShotSession<FireScript> {};

TEST_F(Fire, BlastFlashesWhiteHotThenBurnsWarmAndFadesToNothing) {
    const Frame calm = frame("calm.png");
    const Tally flash = tally(calm, frame("blast-1.png"));
    const Tally burning = tally(calm, frame("blast-7.png"));
    const Tally dying = tally(calm, frame("blast-25.png"));
    const Tally last = tally(calm, frame("blast-29.png"));
    // The flash lights a wide patch of the screen around a white-hot middle.
    EXPECT_GT(flash.changed, kWidth * kHeight / 5);
    EXPECT_GT(flash.hot, 15000);
    // A few steps on, a ball of fire: warm, still hot at its heart.
    EXPECT_GT(burning.warm, 25000);
    EXPECT_GT(burning.hot, 2000);
    // Near its end only a dim glow is left, and on its last frame next to
    // nothing: light added to the sky, never dark flecks over it.
    EXPECT_LT(dying.largestStep, 40);
    EXPECT_LT(last.largestStep, 6);
    EXPECT_EQ(tally(calm, frame("blast-gone.png")).changed, 0) << "nothing is left of it";
}

TEST_F(Fire, BlastOnlyAddsLight) {
    const Frame calm = frame("calm.png");
    for (const char* name : {"blast-1.png", "blast-7.png", "blast-25.png"}) {
        SCOPED_TRACE(name);
        const Frame blast = frame(name);
        int darker = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Pixel p = blast.at(x, y);
                const Pixel q = calm.at(x, y);
                darker += p.r + p.g + p.b < q.r + q.g + q.b;
            }
        }
        EXPECT_EQ(darker, 0);
    }
}

TEST_F(Fire, MissileTrailLeadsFromTheShipToTheMissile40UnitsOut) {
    // The view looks straight ahead from 50 units behind the ship and 5
    // above its line, so a point on that line d units from the eye shows at
    // x 640 and y 360 + 5 * 772 / d (772 pixels is half the height over
    // tan 25 degrees). The missile's tail is 88.75 units out: y 403.5.
    const Frame before = frame("before-missile.png");
    const Frame trail = frame("missile-40.png");
    auto warmAcross = [](const Frame& f, int y) {
        int warm = 0;
        for (int x = 630; x <= 650; ++x) {
            warm += isWarm(f.at(x, y));
        }
        return warm;
    };
    int missileWarm = 0;
    for (int y = 399; y <= 408; ++y) {
        missileWarm += warmAcross(trail, y);
        EXPECT_EQ(warmAcross(before, y), 0) << y;
    }
    EXPECT_GT(missileWarm, 30) << "the exhaust at the missile";
    // Unbroken from there down to the ship's canopy.
    for (int y = 408; y <= 418; ++y) {
        EXPECT_GT(warmAcross(trail, y), 0) << y;
    }
}

int warmIn(const Frame& f, const Box& box) {
    int warm = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            warm += isWarm(f.at(x, y));
        }
    }
    return warm;
}

TEST_F(Fire, EnginesGlowAtRestAndFlareWhileTurning) {
    // The whole neighbourhood of the ship, wherever the turn takes it.
    const Box around{320, 300, 960, 600};
    const int without = warmIn(frame("blast-gone.png"), around);
    const int steady = warmIn(frame("engines.png"), around);
    // Two engines, each a disc of fire with a glow around it: the flames in
    // the nozzles alone give about 30 such pixels.
    EXPECT_GT(steady - without, 150);
    EXPECT_GT(warmIn(frame("engines-turning.png"), around),
              warmIn(frame("engines-steady.png"), around) * 5 / 4);
}

// Zoomed in twice, the eye stands 10 units behind the ship and 20 in front
// of where E starts its blast: the blast itself is behind the eye, out of
// view, and all a frame shows of it is its light on the hulls facing it.
constexpr const char* kLightSession = R"(0 seed 11
0 set enemy_spawn_rate 0
0 set paused 1
1 zoom-in
1 zoom-in
2 shot unlit.png
3 key e
5 shot lit-3.png
9 shot lit-7.png
)";

struct BlastLightScript {
    static constexpr const char* folder = "kestrava-blast-light";
    static constexpr const char* text = kLightSession;
};
class BlastLight : public ShotSession<BlastLightScript> {};

// Changed pixels inside and outside `box`, and the mean change of each
// channel of those inside.
struct Warming {
    int inside = 0;
    int outside = 0;
    double red = 0.0;
    double blue = 0.0;
};

Warming warming(const Frame& before, const Frame& after, const Box& box) {
    Warming w;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (after.same(before, x, y)) {
                continue;
            }
            if (!box.contains(x, y)) {
                ++w.outside;
                continue;
            }
            ++w.inside;
            w.red += after.at(x, y).r - before.at(x, y).r;
            w.blue += after.at(x, y).b - before.at(x, y).b;
        }
    }
    if (w.inside > 0) {
        w.red /= w.inside;
        w.blue /= w.inside;
    }
    return w;
}

TEST_F(BlastLight, WarmsTheHullsNearItAndFadesWithIt) {
    // The ship fills the bottom middle of the view; one enemy flies to the
    // left of the middle.
    const Box ship{440, 600, 840, kHeight};
    const Box enemy{440, 370, 530, 415};
    const Frame unlit = frame("unlit.png");
    const Frame lit = frame("lit-3.png");
    const Warming onShip = warming(unlit, lit, ship);
    const Warming onEnemy = warming(unlit, lit, enemy);
    // Only the hulls change (every changed pixel off the ship is on the
    // enemy): nothing of the blast is drawn over the sky.
    EXPECT_EQ(onShip.outside, onEnemy.inside);
    // Most of the ship's hull is lit, and warmly: far more red than blue.
    EXPECT_GT(onShip.inside, 8000);
    EXPECT_GT(onShip.red, 8.0);
    EXPECT_GT(onShip.red, 3.0 * onShip.blue);
    // The enemy, further from the blast, less so, but warmly too.
    EXPECT_GT(onEnemy.inside, 500);
    EXPECT_GT(onEnemy.red, 3.0 * onEnemy.blue);
    // Four steps on, the light has dimmed.
    EXPECT_LT(warming(unlit, frame("lit-7.png"), ship).red, onShip.red * 0.6);
}

} // namespace
