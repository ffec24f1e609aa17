// A frame painted between two ticks, after a zoom: the enemies move with the
// ship at once, so the frame equals the one painted after the next tick.
// The game's own data and paint call on the real GL (Xvfb), drawn into an
// offscreen target and read back.
#include "assets/AssetStore.h"
#include "game/Controls.h"
#include "game/GameState.h"
#include "game/Paint.h"
#include "game/Startup.h"
#include "game/Tick.h"

#include "GlContext.h"
#include "OffscreenTarget.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace kestrava::testing {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class ZoomFrame : public GlTest {
  protected:
    void TearDown() override {
        AssetStore::instance()->releaseAll();
        gameState() = GameState{};
    }

    static std::vector<Rgba> paint() {
        OffscreenTarget target(kWidth, kHeight);
        paintFrame(kWidth, kHeight);
        return target.pixels();
    }

    static int differing(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            count += a[i] != b[i];
        }
        return count;
    }
};

TEST_F(ZoomFrame, EnemiesAndShipTakeTheZoomInTheSameFrame) {
    startGame({.dataDirectory = KESTRAVA_DATA_DIR, .seed = 3});
    GameState& s = gameState();
    // Paused, nothing moves between the frames but the zoom; no fires or
    // notice, which follow the tick count.
    s.paused = true;
    s.spawnCountdown = 1e9f;
    s.showFires = 0;
    s.enemies.spawn(Vec3(4, 2, 80));
    s.enemies.spawn(Vec3(-6, -1, 95));
    tickWorld();
    const std::vector<Rgba> before = paint();

    zoomIn();
    const std::vector<Rgba> zoomed = paint();
    tickWorld();
    const std::vector<Rgba> ticked = paint();

    EnemyList none;
    none.mesh = s.enemies.mesh;
    s.enemies = none;
    const std::vector<Rgba> withoutEnemies = paint();

    EXPECT_GT(differing(before, zoomed), 0) << "the zoom shows";
    EXPECT_GT(differing(ticked, withoutEnemies), 0) << "the enemies are on screen";
    EXPECT_EQ(differing(zoomed, ticked), 0);
}

} // namespace
} // namespace kestrava::testing
