// The frame's plain records as the game fills them: every placement from the
// camera offset as it stands when the frame is painted (a zoom between two
// ticks included), missiles in list order turned by their firing rotation,
// and each blast with its own stage.
#include "GameWorld.h"

#include "game/Controls.h"
#include "math/Transforms.h"

namespace kestrava::testing {
namespace {

using FrameViewFill = GameWorld;

TEST_F(FrameViewFill, AZoomBetweenTicksPlacesEverythingWithTheNewOffset) {
    holdSpawns();
    s.enemies.spawn(Vec3(3, -2, 120));
    s.missiles.fire(Vec3(0, 5, 60), Vec3(0, 0, 1), rotationDegrees(10.0, 'x'));
    s.explosions.emplace_back().start(Vec3(-4, 1, 90));
    tickWorld();
    zoomIn();
    zoomIn();
    FrameView view;
    fillFrameView(s, view);
    const Vec3 eye = s.cameraOffset;
    ASSERT_NE(eye, Vec3());
    EXPECT_EQ(view.shipAt, sceneOffset(eye, s.ship.position));
    ASSERT_EQ(view.enemies.transforms.size(), 1u);
    EXPECT_EQ(placement(view.enemies.transforms[0]),
              sceneOffset(eye, s.enemies.enemies().front().position));
    ASSERT_EQ(view.missiles.transforms.size(), 1u);
    EXPECT_EQ(placement(view.missiles.transforms[0]),
              sceneOffset(eye, s.missiles.missiles().front().position));
    ASSERT_EQ(view.blasts.size(), 1u);
    EXPECT_EQ(view.blasts[0].at, sceneOffset(eye, s.explosions.front().position()));
}

TEST_F(FrameViewFill, MissilesInListOrderTurnedBeforePlaced) {
    const Mat4 turn = rotationDegrees(90.0, 'y');
    s.missiles.fire(Vec3(1, 2, 3), Vec3(0, 0, 1), turn);
    s.missiles.fire(Vec3(-5, 0, 60), Vec3(1, 0, 0), Mat4());
    s.cameraOffset = Vec3(0, 0, 20);
    FrameView view;
    fillFrameView(s, view);
    ASSERT_EQ(view.missiles.transforms.size(), 2u);
    EXPECT_EQ(view.missiles.mesh, &missileMesh);
    EXPECT_EQ(placement(view.missiles.transforms[0]), Vec3(-1, -2, 17));
    EXPECT_EQ(placement(view.missiles.transforms[1]), Vec3(5, 0, -40));
    EXPECT_EQ(view.missiles.transforms[0].at(0, 2), turn.at(0, 2));
    EXPECT_EQ(view.missiles.transforms[0].at(2, 0), turn.at(2, 0));
}

TEST_F(FrameViewFill, EachBlastShowsItsOwnStage) {
    s.explosions.emplace_back().start(Vec3(0, 0, 20));
    for (int i = 0; i < 3; ++i) {
        s.explosions.front().step();
    }
    s.explosions.emplace_back().start(Vec3(5, 0, 30));
    for (Explosion& e : s.explosions) {
        e.step();
    }
    FrameView view;
    fillFrameView(s, view);
    ASSERT_EQ(view.blasts.size(), 2u);
    EXPECT_FLOAT_EQ(view.blasts[0].stage, 0.12f);
    EXPECT_FLOAT_EQ(view.blasts[1].stage, 0.0f);
    EXPECT_GT(view.blasts[0].age, view.blasts[1].age);
}

} // namespace
} // namespace kestrava::testing
