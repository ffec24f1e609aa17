// Explosions sharing one mesh: each draw shows that blast's own stage, not the
// stage of the last one stepped. Runs against a real GL context because the
// draw reaches the mesh's real draw call.
#include "GameWorld.h"

#include "GlContext.h"
#include "game/Explosions.h"

namespace kestrava::testing {
namespace {

class ExplosionDraw : public GlTest {
  protected:
    Mesh blast = boxMesh(1.0);
    double morph() const { return blast.group(0).percent; }
};

TEST_F(ExplosionDraw, EachBlastShowsItsOwnStage) {
    ExplosionList list;
    list.emplace_back().start(Vec3(0, 0, 20), &blast);
    for (int i = 0; i < 3; ++i) {
        list.front().step();
    }
    list.emplace_back().start(Vec3(5, 0, 30), &blast);
    for (Explosion& e : list) {
        e.step();
    }
    // Stepping leaves the younger blast's stage in the mesh.
    EXPECT_FLOAT_EQ(static_cast<float>(morph()), 0.0f);

    list.front().draw();
    EXPECT_FLOAT_EQ(static_cast<float>(morph()), 0.12f);
    list.back().draw();
    EXPECT_FLOAT_EQ(static_cast<float>(morph()), 0.0f);
    list.front().draw();
    EXPECT_FLOAT_EQ(static_cast<float>(morph()), 0.12f);
}

TEST_F(ExplosionDraw, WithoutAMeshItCountsItsStepsAndDrawsNothing) {
    Explosion e;
    e.start(Vec3(), nullptr);
    int steps = 0;
    while (!e.isFinished()) {
        e.step();
        e.draw();
        ++steps;
    }
    EXPECT_EQ(steps, 30);
    EXPECT_FLOAT_EQ(e.percent(), 1.2f);
}

} // namespace
} // namespace kestrava::testing
