// The controls driven through their real handlers: the key table in both
// letter cases, firing, the ship's turn limits, the trackball, knob drags and
// focus loss. Ticks are the real tick.
#include "GameWorld.h"

#include "game/BlastSound.h"
#include "game/Controls.h"
#include "game/KeyCodes.h"
#include "game/OptionRows.h"
#include "math/Transforms.h"
#include "render/PanelLayout.h"

#include <cmath>

namespace kestrava::testing {
namespace {

using Controls = GameWorld;

struct FlagKey {
    int key;
    bool GameState::*flag;
    bool heldWhileDown; // false: the key toggles the flag instead
};

TEST_F(Controls, KeyTableAcceptsBothLetterCases) {
    const FlagKey table[] = {
        {'I', &GameState::pitchDownHeld, true}, {'i', &GameState::pitchDownHeld, true},
        {'J', &GameState::turnLeftHeld, true},  {'j', &GameState::turnLeftHeld, true},
        {'K', &GameState::pitchUpHeld, true},   {'k', &GameState::pitchUpHeld, true},
        {'L', &GameState::turnRightHeld, true}, {'l', &GameState::turnRightHeld, true},
        {'S', &GameState::panelVisible, false}, {'s', &GameState::panelVisible, false},
        {'P', &GameState::paused, false},       {'p', &GameState::paused, false},
    };
    for (const FlagKey& c : table) {
        SCOPED_TRACE(static_cast<char>(c.key));
        s = GameState{};
        onKeyDown(c.key);
        EXPECT_TRUE(s.*c.flag);
        // Auto-repeat sends more downs: a held key stays held, a toggle flips back.
        onKeyDown(c.key);
        EXPECT_EQ(s.*c.flag, c.heldWhileDown);
        onKeyUp(c.key);
        EXPECT_FALSE(s.*c.flag);
    }
}

TEST_F(Controls, OtherKeysChangeNothing) {
    // Neighbours of the letters in both cases, and the letters' codes shifted.
    for (int key :
         std::initializer_list<int>{'A', 'Q', 'Y', '[', '`', '{', 0, -1, 0x100 + 'Z', 0x1B}) {
        onKeyDown(key);
        onKeyUp(key);
    }
    EXPECT_FALSE(s.panelVisible || s.paused || s.pitchDownHeld || s.turnLeftHeld || s.pitchUpHeld ||
                 s.turnRightHeld);
    EXPECT_EQ(s.missiles.size(), 0u);
    EXPECT_TRUE(s.explosions.empty());
}

TEST_F(Controls, FireLaunchesAlongTheNoseAndStepsAtOnce) {
    holdSpawns();
    onKeyDown('z');
    ASSERT_EQ(s.missiles.size(), 1u);
    EXPECT_EQ(s.missiles.missiles().front().position, Vec3(0.0, 5.0, 51.0));
    tick(49);
    ASSERT_EQ(s.missiles.size(), 1u) << "100.0 is still inside the bound";
    EXPECT_EQ(s.missiles.missiles().front().position.z, 100.0);
    tick(1);
    EXPECT_EQ(s.missiles.size(), 0u);
}

TEST_F(Controls, FireFollowsThePitchedShip) {
    holdSpawns();
    onKeyDown('I');
    tick(60);
    onKeyUp('I');
    ASSERT_EQ(s.ship.angles[0], -45.0);
    onKeyDown('Z');
    ASSERT_EQ(s.missiles.size(), 1u);
    const Missile& m = s.missiles.missiles().front();
    const double half = std::sqrt(0.5);
    EXPECT_NEAR(std::fabs(m.velocity.y), half, 1e-12);
    EXPECT_NEAR(m.velocity.z, half, 1e-12);
    EXPECT_NEAR(m.position.z - 50.0, half, 1e-12) << "one unit along the nose";
}

TEST_F(Controls, FireWhilePausedOrFullStillStepsEveryMissile) {
    holdSpawns();
    onKeyDown('P');
    for (int i = 0; i < 3; ++i) {
        onKeyDown('Z');
    }
    tick(5);
    ASSERT_EQ(s.missiles.size(), 3u);
    EXPECT_EQ(s.missiles.missiles().front().position.z, 53.0);
    EXPECT_EQ(s.missiles.missiles().back().position.z, 51.0);

    // A full list refuses the missile, but the press still steps the others.
    s.missiles = MissileList{};
    for (int i = 0; i < MissileList::kMaxMissiles; ++i) {
        s.missiles.fire(Vec3(0, 0, i), Vec3(0, 0, 1), Mat4());
    }
    onKeyDown('Z');
    EXPECT_EQ(s.missiles.size(), static_cast<std::size_t>(MissileList::kMaxMissiles));
    EXPECT_EQ(s.missiles.missiles().front().position.z, 1.0);
    EXPECT_EQ(s.missiles.missiles().back().position.z, 50.0);
}

struct TurnCase {
    const char* name;
    double startPitch;
    double startYaw;
    const char* keys;
    int ticks;
    double pitch;
    double yaw;
};

// Each key's step is clamped on its own, I before K and J before L.
TEST_F(Controls, TurnKeysStopAtTheLimits) {
    const TurnCase table[] = {
        {"I from 0", 0, 0, "I", 50, -45, 0},
        {"K from 0", 0, 0, "k", 50, 45, 0},
        {"J from 0", 0, 0, "J", 100, 0, 65},
        {"L from 0", 0, 0, "l", 100, 0, -65},
        {"I and K cancel inside", 10, 0, "IK", 7, 10, 0},
        {"I and K at -45", -45, 0, "IK", 3, -44, 0},
        {"I and K at 45", 45, 0, "IK", 3, 45, 0},
        {"J and L at 65", 0, 65, "JL", 3, 0, 64},
        {"J and L at -65", 0, -65, "JL", 3, 0, -65},
    };
    for (const TurnCase& c : table) {
        SCOPED_TRACE(c.name);
        s = GameState{};
        holdSpawns();
        s.ship.angles = Vec3(c.startPitch, c.startYaw, 0.0);
        s.ship.rebuildRotation();
        for (const char* k = c.keys; *k; ++k) {
            onKeyDown(*k);
        }
        tick(c.ticks);
        EXPECT_EQ(s.ship.angles[0], c.pitch);
        EXPECT_EQ(s.ship.angles[1], c.yaw);
        EXPECT_EQ(s.ship.rotation, rotationDegrees(c.pitch, 'x') * rotationDegrees(c.yaw, 'y'));
    }
}

struct ButtonEvent {
    bool down;
    int button;
};

struct DragCase {
    const char* name;
    std::vector<ButtonEvent> buttons;
    bool panelVisible;
    bool turns;
};

// The drag flags name the button of the latest button message, pressed or
// released, and only a right-button drag with the panel hidden turns the view.
TEST_F(Controls, OnlyARightDragWithThePanelHiddenTurnsTheView) {
    const DragCase table[] = {
        {"right held", {{true, 3}}, false, true},
        {"right held, panel shown", {{true, 3}}, true, false},
        {"left held", {{true, 1}}, false, false},
        {"middle held", {{true, 2}}, false, false},
        {"left held, right clicked", {{true, 1}, {true, 3}, {false, 3}}, false, true},
        {"right held, left clicked", {{true, 3}, {true, 1}, {false, 1}}, false, false},
        {"right clicked and released", {{true, 3}, {false, 3}}, false, true},
        {"side button after right", {{true, 3}, {true, 4}}, false, false},
    };
    for (const DragCase& c : table) {
        SCOPED_TRACE(c.name);
        s.viewRotation = Mat4();
        s.panelVisible = c.panelVisible;
        for (const ButtonEvent& b : c.buttons) {
            b.down ? onMouseDown(400, 300, b.button) : onMouseUp(b.button);
        }
        onMouseMove(410, 300);
        EXPECT_EQ(s.viewRotation != Mat4(), c.turns);
        EXPECT_EQ(s.pointer.lastX, 410);
    }
}

TEST_F(Controls, TrackballTurnsWithTheDrag) {
    // Dragging right turns the scene about -y; dragging down (y is not
    // flipped) about +x. Angles are small: 10 pixels on a 100-pixel ball.
    onMouseDown(400, 300, 3);
    onMouseMove(410, 300);
    const Mat4 afterRight = s.viewRotation;
    EXPECT_LT(afterRight.at(0, 2), -0.1);
    EXPECT_GT(afterRight.at(2, 0), 0.1);
    EXPECT_NEAR(afterRight.at(1, 1), 1.0, 1e-12);

    onMouseMove(400, 300);
    s.viewRotation = Mat4();
    onMouseMove(400, 310);
    EXPECT_LT(s.viewRotation.at(1, 2), -0.1);
    EXPECT_GT(s.viewRotation.at(2, 1), 0.1);
    EXPECT_NEAR(s.viewRotation.at(0, 0), 1.0, 1e-12);
}

TEST_F(Controls, ResetViewThenTheTickPullsTowardTheShip) {
    holdSpawns();
    onKeyDown('J');
    tick(10);
    onKeyUp('J');
    onKeyDown('r');
    EXPECT_EQ(s.viewRotation, Mat4());
    tick(1);
    const Mat4 target = s.ship.rotation.inverse();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const double identity = r == c ? 1.0 : 0.0;
            EXPECT_NEAR(s.viewRotation.at(r, c), 0.9 * identity + 0.1 * target.at(r, c), 1e-7);
        }
    }
}

TEST_F(Controls, WheelZoomHasNoLimit) {
    for (int i = 0; i < 30; ++i) {
        zoomIn();
    }
    zoomOut();
    EXPECT_EQ(s.cameraOffset, Vec3(0.0, 0.0, 580.0));
}

TEST_F(Controls, FocusLossPausesOnce) {
    onFocusLost();
    EXPECT_TRUE(s.paused);
    onFocusLost();
    EXPECT_TRUE(s.paused) << "a second loss must not unpause";
    onKeyDown('p');
    EXPECT_FALSE(s.paused);
}

// A knob grabbed by a press keeps following the pointer, whatever button
// grabbed it and with the panel hidden, until a button-up of any button.
TEST_F(Controls, GrabbedKnobDragsUntilAnyButtonUp) {
    const int row = static_cast<int>(*optionRow("enemy_spawn_rate"));
    // The knob of a slider at 0.5, in pointer pixels (y downward).
    ASSERT_EQ(s.spawnRate, 0.5f);
    const int knobX = static_cast<int>(panel::kTrackLeft + 0.5f * panel::kTrackWidth);
    const int knobY = static_cast<int>(panel::kTop + panel::kRowSpacing * static_cast<float>(row));
    onMouseDown(knobX, knobY, 3);
    ASSERT_EQ(Option::grabbedOption(), &optionRows()[static_cast<std::size_t>(row)])
        << "a press on the knob's tip grabs it";
    onMouseMove(knobX + 30, knobY + 40);
    EXPECT_NEAR(s.spawnRate, 0.6f, 1e-6);
    EXPECT_EQ(s.viewRotation, Mat4()) << "the knob takes the drag, not the trackball";
    onMouseUp(1);
    onMouseMove(knobX + 60, knobY);
    EXPECT_NEAR(s.spawnRate, 0.6f, 1e-6);
}

TEST_F(Controls, VolumeKeysStepAndMuteAndShowTheLevelForAMoment) {
    struct Step {
        int key;
        int effects;
        int music;
        bool muted;
        bool musicMuted;
        const char* notice;
    };
    const Step steps[] = {
        {'-', 9, 10, false, false, "Effects 90%, music 100%"},
        {'-', 8, 10, false, false, "Effects 80%, music 100%"},
        {'m', 8, 10, true, false, "Sound off (effects 80%, music 100%)"},
        {'=', 9, 10, false, false, "Effects 90%, music 100%"},
        {'+', 10, 10, false, false, "Effects 100%, music 100%"}, // the keypad's plus
        {keys::kMusicQuieter, 10, 9, false, false, "Effects 100%, music 90%"},
        {keys::kMusicMute, 10, 9, false, true, "Effects 100%, music off (90%)"},
        {'M', 10, 9, true, true, "Sound off (effects 100%, music off (90%))"},
        // Turning the music lifts both mutes: the player wants to hear it.
        {keys::kMusicLouder, 10, 10, false, false, "Effects 100%, music 100%"},
    };
    for (const Step& step : steps) {
        onKeyDown(step.key);
        onKeyUp(step.key);
        EXPECT_EQ(s.sound.tenths, step.effects) << step.key;
        EXPECT_EQ(s.music.tenths, step.music) << step.key;
        EXPECT_EQ(s.sound.muted, step.muted) << step.key;
        EXPECT_EQ(s.music.muted, step.musicMuted) << step.key;
        EXPECT_EQ(s.notice, step.notice);
    }
    // The notice goes after a second or two, also while paused.
    onKeyDown('p');
    const int shown = s.noticeTicks;
    EXPECT_GT(shown, 20);
    EXPECT_LT(shown, 100);
    tick(shown - 1);
    EXPECT_EQ(s.noticeTicks, 1);
    tick(1);
    EXPECT_EQ(s.noticeTicks, 0);
}

// F1 pauses under the list; closing it (F1 again or Escape) resumes only a
// game that ran before. Meanwhile the game's keys wait; the volume works.
TEST_F(Controls, ControlsListPausesAndGivesBackThePauseItFound) {
    struct Case {
        bool pausedBefore;
        bool closeWithEscape;
        bool focusLostMeanwhile;
    };
    const Case cases[] = {
        {false, false, false}, {false, true, false}, {true, false, false},
        {true, true, false},   {false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.pausedBefore << c.closeWithEscape << c.focusLostMeanwhile);
        s = GameState{};
        s.missiles.mesh = &missileMesh;
        s.paused = c.pausedBefore;
        onKeyDown(0x1B);
        EXPECT_FALSE(s.controlsShown) << "Escape alone opens nothing";
        toggleControls();
        EXPECT_TRUE(s.controlsShown);
        EXPECT_TRUE(s.paused);
        for (int key : {'p', 's', 'z', 'e', 'r'}) {
            onKeyDown(key);
        }
        EXPECT_TRUE(s.paused && !s.panelVisible && s.missiles.size() == 0 && s.explosions.empty())
            << "the game's keys wait behind the list";
        onKeyDown('-');
        EXPECT_EQ(s.sound.tenths, 9) << "the volume does not";
        if (c.focusLostMeanwhile) {
            onFocusLost();
        }
        if (c.closeWithEscape) {
            onKeyDown(0x1B);
        } else {
            toggleControls();
        }
        EXPECT_FALSE(s.controlsShown);
        EXPECT_EQ(s.paused, c.pausedBefore || c.focusLostMeanwhile);
    }
}

TEST_F(Controls, RightStickTurnIsARightDragFromTheCentre) {
    // The view is 800 by 600: its centre is (400, 300).
    onMouseDown(400, 300, 3);
    onMouseMove(437, 281);
    onMouseUp(3);
    const Mat4 dragged = s.viewRotation;
    ASSERT_FALSE(dragged == Mat4());
    s.viewRotation = Mat4();
    turnViewBy(37, -19);
    EXPECT_EQ(s.viewRotation, dragged);
    s.viewRotation = Mat4();
    s.panelVisible = true;
    turnViewBy(37, -19);
    EXPECT_EQ(s.viewRotation, Mat4()) << "with the panel shown, as with the mouse";
}

TEST_F(Controls, GamepadPicksPanelRowsAndStepsTheirKnobs) {
    const int slider = static_cast<int>(*optionRow("enemy_spawn_rate"));
    const int choice = static_cast<int>(*optionRow("player_model"));
    const int last = static_cast<int>(kOptionTable.size()) - 1;
    ASSERT_EQ(choice, slider + 1) << "the steps below walk from the one to the other";

    selectPanelRow(1);
    stepPanelKnob(1);
    EXPECT_EQ(s.panelRow, -1) << "the panel is hidden";
    s.panelVisible = true;
    selectPanelRow(1);
    EXPECT_EQ(s.panelRow, 0) << "the first press picks the top row";
    selectPanelRow(-1);
    EXPECT_EQ(s.panelRow, 0);
    s.panelRow = last;
    selectPanelRow(1);
    EXPECT_EQ(s.panelRow, last) << "the last row stays picked";
    s.panelRow = choice;

    // (direction, expected value)
    const std::pair<int, int> choiceSteps[] = {{1, 1}, {1, 1}, {-1, 0}, {-1, 0}};
    for (const auto& [direction, value] : choiceSteps) {
        stepPanelKnob(direction);
        EXPECT_EQ(s.playerModel, value);
    }
    selectPanelRow(-1);
    EXPECT_EQ(s.panelRow, slider);
    s.spawnRate = 0.55f;
    const std::pair<int, float> sliderSteps[] = {{1, 0.6f}, {1, 0.7f}, {-1, 0.6f}, {1, 0.7f},
                                                 {1, 0.8f}, {1, 0.9f}, {1, 1.0f},  {1, 1.0f}};
    for (const auto& [direction, value] : sliderSteps) {
        stepPanelKnob(direction);
        EXPECT_FLOAT_EQ(s.spawnRate, value);
    }
}

// Blasts are heard where the frame draws them: positive world x lies left of
// the eye, larger z ahead, and the view rotation turns both.
TEST_F(Controls, BlastsAreHeardWhereTheyAreSeen) {
    struct Case {
        const char* what;
        Vec3 at;
        Mat4 view;
        Vec3 heard;
    };
    const Case cases[] = {
        {"ahead", Vec3(0.0, 0.0, 20.0), Mat4(), Vec3(0.0, 0.0, -20.0)},
        {"left", Vec3(30.0, 0.0, 50.0), Mat4(), Vec3(-30.0, 0.0, -50.0)},
        {"below", Vec3(0.0, 8.0, 50.0), Mat4(), Vec3(0.0, -8.0, -50.0)},
        // The view turned half round about y: what was ahead is behind.
        {"turned", Vec3(10.0, 0.0, 50.0), rotationDegrees(180.0, 'y'), Vec3(10.0, 0.0, 50.0)},
    };
    for (const Case& c : cases) {
        s.viewRotation = c.view;
        const Vec3 heard = heardFrom(s, c.at);
        EXPECT_NEAR(heard.x, c.heard.x, 1e-9) << c.what;
        EXPECT_NEAR(heard.y, c.heard.y, 1e-9) << c.what;
        EXPECT_NEAR(heard.z, c.heard.z, 1e-9) << c.what;
    }
}

} // namespace
} // namespace kestrava::testing
