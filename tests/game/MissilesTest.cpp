// The missile list on its own: the cube bound and the strict box test at
// their edges, and the cap of 50.
#include "GameWorld.h"

#include "math/Transforms.h"

namespace kestrava::testing {
namespace {

using Missiles = GameWorld;

// One missile, a single update with the given running flag, and whether the list still holds it
// afterwards.
struct BoundCase {
    Vec3 at;
    bool running;
    bool kept;
};

// The missiles have no velocity, so the bound alone decides: 100.0 on an axis stays, 100.5 goes.
// The last row passes running as false, and then a missile beyond the bound is kept.
TEST_F(Missiles, LeaveOnlyStrictlyBeyondTheBound) {
    const BoundCase table[] = {
        {{100.0, 0, 0}, true, true},   {{100.5, 0, 0}, true, false}, {{-100.0, 0, 0}, true, true},
        {{-100.5, 0, 0}, true, false}, {{0, 100.0, 0}, true, true},  {{0, -100.5, 0}, true, false},
        {{0, 0, -100.0}, true, true},  {{0, 0, 100.5}, true, false}, {{100.5, 0, 0}, false, true},
    };
    for (const BoundCase& c : table) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
        MissileList list;
        list.fire(c.at, Vec3(), Mat4());
        list.update(MissileList::kBound, c.running);
        EXPECT_EQ(list.size(), c.kept ? 1u : 0u);
    }
}

struct BoxCase {
    Vec3 offset;
    bool inside;
};

TEST_F(Missiles, HitTestIsStrictOnEveryAxis) {
    const Vec3 centre(3.0, -4.0, 120.0);
    // This is the full extent, so the faces lie 2, 1 and 3 from the centre and a missile exactly
    // on one misses. Three different sizes would show up a mixed-up axis.
    const Vec3 size(4.0, 2.0, 6.0);
    const BoxCase table[] = {
        {{0, 0, 0}, true},     {{1.999, 0.999, 2.999}, true}, {{2.0, 0, 0}, false},
        {{-2.0, 0, 0}, false}, {{0, 1.0, 0}, false},          {{0, -1.0, 0}, false},
        {{0, 0, 3.0}, false},  {{0, 0, -3.0}, false},
    };
    for (const BoxCase& c : table) {
        SCOPED_TRACE(::testing::Message()
                     << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
        MissileList list;
        list.fire(centre + c.offset, Vec3(), Mat4());
        EXPECT_EQ(list.hitTest(centre, size), c.inside);
        // A hit also takes the missile out of the list.
        EXPECT_EQ(list.size(), c.inside ? 0u : 1u);
    }
}

// The box spans z from 9 to 11, so 10.5 and 9.5 are both inside. The first call uses up 10.5,
// fired earlier, the second 9.5, and the third finds only the missile at 200.
TEST_F(Missiles, TwoInOneBoxAreConsumedFrontFirst) {
    MissileList list;
    list.fire(Vec3(0, 0, 200), Vec3(), Mat4()); // outside the box
    list.fire(Vec3(0, 0, 10.5), Vec3(), Mat4());
    list.fire(Vec3(0, 0, 9.5), Vec3(), Mat4());
    EXPECT_TRUE(list.hitTest(Vec3(0, 0, 10), Vec3(2, 2, 2)));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.missiles().back().position.z, 9.5);
    EXPECT_TRUE(list.hitTest(Vec3(0, 0, 10), Vec3(2, 2, 2)));
    EXPECT_FALSE(list.hitTest(Vec3(0, 0, 10), Vec3(2, 2, 2)));
    EXPECT_EQ(list.missiles().front().position.z, 200.0);
}

TEST_F(Missiles, FiftyInFlightRefuseTheNext) {
    // The <= fires 51 times, at z 0 to 50. The last shot is refused and replaces no older one, so
    // the back stays at 49.
    for (int i = 0; i <= MissileList::kMaxMissiles; ++i) {
        s.missiles.fire(Vec3(0, 0, i), Vec3(), Mat4());
    }
    EXPECT_EQ(s.missiles.size(), static_cast<std::size_t>(MissileList::kMaxMissiles));
    EXPECT_EQ(s.missiles.missiles().back().position.z, 49.0);
}

} // namespace
} // namespace kestrava::testing
