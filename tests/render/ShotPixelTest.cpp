// Pixel tests on frames of the real game: kestrava-shot runs a scripted
// session under Xvfb once, and each test reads the PNGs it saved. The world
// is paused from the start, so two shots differ only by what the script
// changed between them.
#include "ShotFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace kestrava::testing;

// Where the ship sits in the default view, with room to spare.
constexpr Box kShipBox{480, 360, 800, 500};
// hud.png at 80 %: 320 by 96 pixels in the bottom-left corner.
constexpr Box kHudBox{0, kHeight - 96, 320, kHeight};

constexpr const char* kSession = R"(0 seed 11
0 set enemy_spawn_rate 0
0 set paused 1
0 set bestScore 50
2 shot base.png
3 shot base-again.png
4 set show_fires 1
4 shot fires.png
5 set player_model 2
5 shot noship-fires.png
6 set show_fires 0
6 shot noship.png
7 set player_model 0
7 set score 10
7 shot score.png
8 set score 0
8 set bestScore 987
8 shot best.png
9 set bestScore 50
9 set panelVisible 1
9 shot panel.png
10 set panelVisible 0
10 set skybox 1
10 shot hills.png
11 set skybox 2
11 shot mars.png
12 set skybox 0
45 set panelVisible 1
45 set skybox 3
45 shot panel-on-black.png
46 set skybox 0
46 shot panel-0.png
47 set skybox 1
47 shot panel-1.png
48 set skybox 2
48 shot panel-2.png
49 set panelVisible 0
49 mouse-down 640 360 3
49 mouse-move 600 330
50 mouse-move 560 300
51 mouse-up 3
51 set panelVisible 1
51 shot panel-2-a.png
52 set skybox 1
52 shot panel-1-a.png
53 set skybox 0
53 shot panel-0-a.png
54 set panelVisible 0
54 mouse-down 640 360 3
54 mouse-move 700 420
55 mouse-move 780 520
56 mouse-up 3
56 set panelVisible 1
56 shot panel-0-b.png
57 set skybox 1
57 shot panel-1-b.png
58 set skybox 2
58 shot panel-2-b.png
59 key r
59 set show_fires 1
59 set enemy_spawn_rate 1
59 set player_model 1
62 shot panel-max.png
63 set enemy_spawn_rate 0
63 set show_fires 0
80 shot calm.png
81 key F1
81 shot controls.png
82 key F1
82 shot controls-closed.png
)";

struct ShotsScript {
    static constexpr const char* folder = "kestrava-shots";
    static constexpr const char* text = kSession;
};
class Shots : public ShotSession<ShotsScript> {};

TEST_F(Shots, EveryBackgroundFillsTheSkyWithoutTheClearColour) {
    for (const char* name : {"base.png", "hills.png", "mars.png"}) {
        SCOPED_TRACE(name);
        const Frame f = frame(name);
        int black = 0;
        for (int y = 0; y < 300; y += 3) {
            for (int x = 0; x < kWidth; x += 3) {
                const Pixel p = f.at(x, y);
                black += p.r == 0 && p.g == 0 && p.b == 0;
            }
        }
        EXPECT_EQ(black, 0);
    }
    // The backgrounds really differ.
    EXPECT_GT(meanAbsDifference(frame("base.png"), frame("hills.png"), {0, 0, kWidth, 300}), 30.0);
    EXPECT_GT(meanAbsDifference(frame("hills.png"), frame("mars.png"), {0, 0, kWidth, 300}), 30.0);
}

TEST_F(Shots, HudHoldsTheBottomLeftCornerWhateverTheSky) {
    const Frame stormy = frame("base.png");
    const Frame hills = frame("hills.png");
    // The panel is nearly opaque: a change of sky barely shows through it,
    // while right of it and above it the sky changes several times as much.
    const double under = meanAbsDifference(stormy, hills, {10, kHeight - 80, 300, kHeight - 5});
    const double right = meanAbsDifference(stormy, hills, {340, kHeight - 80, 640, kHeight - 5});
    const double above = meanAbsDifference(stormy, hills, {10, kHeight - 200, 300, kHeight - 120});
    EXPECT_LT(under * 3.0, right);
    EXPECT_LT(under * 3.0, above);
}

TEST_F(Shots, ScoreChangesOnlyTheScoreOnTheHud) {
    const Difference d =
        compare(frame("base.png"), frame("score.png"), {218, kHeight - 40, 300, kHeight});
    EXPECT_GT(d.inside, 20);
    EXPECT_EQ(d.outside, 0);
}

TEST_F(Shots, BestScoreChangesOnlyItsOwnWellOnTheHud) {
    const Difference d =
        compare(frame("base.png"), frame("best.png"), {157, kHeight - 66, 237, kHeight - 45});
    EXPECT_GT(d.inside, 20);
    EXPECT_EQ(d.outside, 0);
}

TEST_F(Shots, PanelRowsSit50To110PixelsBelowTheTop) {
    const Frame panel = frame("panel.png");
    const Frame base = frame("base.png");
    // The tracks: 2 pixels high, their lower edge on the row line, from
    // x 210 to 510; sampled away from the knobs.
    for (int below : {50, 70, 90, 110}) {
        SCOPED_TRACE(below);
        for (int x = 300; x < 480; x += 7) {
            for (int y : {below - 2, below - 1}) {
                const Pixel p = panel.at(x, y);
                EXPECT_TRUE(p.r > 240 && p.g > 240 && p.b > 240) << x << "," << y;
            }
            EXPECT_TRUE(panel.same(base, x, below + 4)) << x;
        }
    }
    const Difference d = compare(base, panel, {0, 30, 600, 125});
    EXPECT_EQ(d.outside, 0) << "the panel draws nothing outside its rows";
}

TEST_F(Shots, FiresChangeThePictureBehindTheShipOnlyWhenShown) {
    EXPECT_EQ(compare(frame("base.png"), frame("base-again.png"), kShipBox).inside, 0)
        << "with fires hidden the overlay leaves the copy as it is";
    const Difference d = compare(frame("base-again.png"), frame("fires.png"), kShipBox);
    EXPECT_GT(d.inside, 20);
    EXPECT_EQ(d.outside, 0);
}

TEST_F(Shots, PlayerModelTwoDrawsNoShipAndNoFires) {
    const Difference d = compare(frame("base.png"), frame("noship.png"), kShipBox);
    EXPECT_GT(d.inside, 500) << "the ship was there and is gone";
    EXPECT_EQ(d.outside, 0);
    EXPECT_EQ(compare(frame("noship.png"), frame("noship-fires.png"), kShipBox).inside, 0);
}

// F1's list: a dark box over the middle with light text on it, and the
// frame exactly as before once it closes.
TEST_F(Shots, ControlsListDarkensTheMiddleUnderItsTextAndGoesAway) {
    const Frame calm = frame("calm.png");
    const Frame list = frame("controls.png");
    EXPECT_EQ(compare(calm, frame("controls-closed.png"), {0, 0, 0, 0}).outside, 0);
    const Box middle{340, 160, 940, 560};
    int dark = 0;
    int light = 0;
    int darkBefore = 0;
    for (int y = middle.top; y < middle.bottom; ++y) {
        for (int x = middle.left; x < middle.right; ++x) {
            const Pixel p = list.at(x, y);
            const Pixel q = calm.at(x, y);
            dark += p.r + p.g + p.b < 90;
            light += p.r > 200 && p.g > 200 && p.b > 200;
            darkBefore += q.r + q.g + q.b < 90;
        }
    }
    const int area = (middle.right - middle.left) * (middle.bottom - middle.top);
    EXPECT_GT(dark, area / 2) << "the box shades the game";
    EXPECT_GT(dark, darkBefore + area / 4);
    EXPECT_GT(light, 3000) << "the rows are written on it";
    EXPECT_EQ(compare(calm, list, {0, kHeight - 80, 320, kHeight}).inside, 0)
        << "the score's corner stays as it was";
}

// Relative luminance of an sRGB pixel, 0 to 1.
double luminance(const Pixel& p) {
    auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

bool isWhite(const Pixel& p) {
    return p.r >= 200 && p.g >= 200 && p.b >= 200;
}

// The image rows of panel row i, captions, track, knob and value.
Box panelRow(int i) {
    return {0, 20 * i + 36, 600, 20 * i + 64};
}

TEST_F(Shots, PanelReadsOnEverySkyAtEveryView) {
    // On no sky at all the panel's white pixels are exactly its ink; the
    // pixels touching them are what the eye sets it against.
    const Frame mask = frame("panel-on-black.png");
    for (const char* name :
         {"panel-0.png", "panel-1.png", "panel-2.png", "panel-0-a.png", "panel-1-a.png",
          "panel-2-a.png", "panel-0-b.png", "panel-1-b.png", "panel-2-b.png"}) {
        const Frame sky = frame(name);
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(std::string(name) + " row " + std::to_string(row));
            const Box box = panelRow(row);
            double ink = 0.0;
            double around = 0.0;
            int inkCount = 0;
            int aroundCount = 0;
            for (int y = box.top; y < box.bottom; ++y) {
                for (int x = box.left + 1; x < box.right - 1; ++x) {
                    if (isWhite(mask.at(x, y))) {
                        ink += luminance(sky.at(x, y));
                        ++inkCount;
                        continue;
                    }
                    bool touches = false;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            touches = touches || isWhite(mask.at(x + dx, y + dy));
                        }
                    }
                    if (touches) {
                        around += luminance(sky.at(x, y));
                        ++aroundCount;
                    }
                }
            }
            ASSERT_GT(inkCount, 300);
            ASSERT_GT(aroundCount, inkCount / 2);
            const double lighter = ink / inkCount;
            const double darker = around / aroundCount;
            EXPECT_GE((lighter + 0.05) / (darker + 0.05), 4.5);
        }
    }
    // The views really put other parts of each sky behind the panel.
    for (const char* sky : {"panel-0", "panel-1", "panel-2"}) {
        const Frame rest = frame(std::string(sky) + ".png");
        for (const char* view : {"-a.png", "-b.png"}) {
            EXPECT_GT(meanAbsDifference(rest, frame(sky + std::string(view)), {0, 30, 600, 130}),
                      2.0)
                << sky << view;
        }
    }
}

TEST_F(Shots, CaptionDescendersAreWhole) {
    // "Skybox background", "Enemy spawn rate", "Player model": the feet of
    // g, y and p reach three pixels below a baseline 8 below the row line;
    // a cell cut at one pixel below the baseline would leave them stubs.
    const Frame mask = frame("panel-on-black.png");
    for (int row : {0, 2, 3}) {
        SCOPED_TRACE(row);
        const int baseline = 20 * row + 50 + 8;
        int deepest = 0;
        for (int y = baseline; y < baseline + 8; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (isWhite(mask.at(x, y))) {
                    deepest = std::max(deepest, y - baseline + 1);
                }
            }
        }
        EXPECT_GE(deepest, 3);
    }
}

TEST_F(Shots, ValueStaysClearOfTheKnobAtTheTracksEnd) {
    // Every knob at its right end, on mars, whose sky holds no white: the
    // knob's white ends at x 515, a gap of sky and edge follows, then the value.
    const Frame f = frame("panel-max.png");
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Box box = panelRow(row);
        int knobRight = 0;
        int valueLeft = kWidth;
        // From the value's top down to the track: the knob and the value.
        for (int y = box.top; y < box.top + 14; ++y) {
            for (int x = 500; x < 600; ++x) {
                if (!isWhite(f.at(x, y))) {
                    continue;
                }
                if (x <= 515) {
                    knobRight = std::max(knobRight, x);
                } else {
                    valueLeft = std::min(valueLeft, x);
                }
            }
        }
        EXPECT_GE(knobRight, 510) << "the knob sits at the end";
        EXPECT_GE(valueLeft - knobRight, 5);
        EXPECT_LT(valueLeft, 560) << "a value is drawn";
    }
}

TEST_F(Shots, AShaderThatDoesNotBuildIsNamedOnceAndLeavesItsDrawsOut) {
    // The ship's and enemies' fragment stage missing: no program with it is
    // used, so they are left out instead of drawn by the fixed-function
    // pipeline as huge grey shapes at the eye; the sky and HUD stay.
    const fs::path dir =
        fs::temp_directory_path() / ("kestrava-shots-nofs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path data = fs::path(KESTRAVA_BUILD_DIR) / "data";
    fs::create_directories(dir / "data" / "Shaders");
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename() != "Shaders") {
            fs::create_symlink(entry.path(), dir / "data" / entry.path().filename());
        }
    }
    for (const auto& entry : fs::directory_iterator(data / "Shaders")) {
        if (entry.path().filename() != "FS.glsl") {
            fs::create_symlink(entry.path(), dir / "data" / "Shaders" / entry.path().filename());
        }
    }
    // The same best score as the session's, so its well matches too.
    ASSERT_EQ(runShotOn(dir,
                        "0 seed 11\n0 set enemy_spawn_rate 0\n0 set paused 1\n"
                        "0 set bestScore 50\n2 shot nofs.png\n",
                        dir / "data"),
              0)
        << "see " << (dir / "log.txt");
    const Frame f(dir / "nofs.png");
    ASSERT_TRUE(f.loaded());
    // The frame without a ship, but for the one enemy in view at the start.
    const Difference d = compare(f, frame("noship.png"), {500, 360, 570, 400});
    EXPECT_GT(d.inside, 100);
    EXPECT_EQ(d.outside, 0);
    std::ifstream log(dir / "log.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    const std::string named = "/Shaders/FS.glsl";
    ASSERT_NE(text.find(named), std::string::npos) << text;
    EXPECT_EQ(text.find(named, text.find(named) + 1), std::string::npos) << text;
    removeUnlessFailed(dir, HasFailure());
}

TEST(ShotsWithoutAssets, FrameStillDrawsTheScoreOnTheClearColour) {
    const fs::path dir =
        fs::temp_directory_path() / ("kestrava-shots-bare-" + std::to_string(::getpid()));
    ASSERT_EQ(runShot(dir, "3 shot bare.png\n", false), 0) << "see " << (dir / "log.txt");
    const Frame f(dir / "bare.png");
    ASSERT_TRUE(f.loaded());
    EXPECT_EQ(f.at(640, 100).r + f.at(640, 100).g + f.at(640, 100).b, 0);
    int white = 0;
    for (int y = kHeight - 40; y < kHeight; ++y) {
        for (int x = 0; x < 60; ++x) {
            white += f.at(x, y).r > 200;
        }
    }
    EXPECT_GT(white, 10) << "the score without its image";
    removeUnlessFailed(dir, HasFailure());
}

} // namespace
