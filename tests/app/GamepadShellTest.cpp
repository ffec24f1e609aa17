// Gamepads end to end, as far as this machine has them: SDL's virtual
// joysticks, typed as game controllers so SDL maps them as it maps a real
// one, plugged in and out while the real shell loop runs the real game
// (window, start-up, event routing, tick) under Xvfb. Every mapped input,
// the rumble on a kill, the pause on unplugging, two controllers at once.
// Waits are for conditions, never for a fixed time, and give up after a
// number of the loop's turns rather than of seconds.
#include "app/GameWindow.h"
#include "app/ShellLoop.h"
#include "game/GameState.h"
#include "game/Startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace kestrava {
namespace {

class VirtualPad {
  public:
    explicit VirtualPad(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The classic layout: SDL maps button and axis i to controller button and axis i.
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        desc.button_mask = (1u << desc.nbuttons) - 1;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.axis_mask = (1u << desc.naxes) - 1;
        desc.name = name;
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16, Uint16) {
            ++static_cast<VirtualPad*>(self)->rumbles;
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (joystick_ != nullptr) {
            for (int trigger :
                 {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
                axis(trigger, SDL_JOYSTICK_AXIS_MIN); // at rest
            }
        }
    }
    ~VirtualPad() { unplug(); }

    bool plugged() const { return joystick_ != nullptr; }
    void button(int which, bool down) { SDL_JoystickSetVirtualButton(joystick_, which, down); }
    void axis(int which, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, which, value); }
    void unplug() {
        if (joystick_ == nullptr) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
        }
    }

    int rumbles = 0;

  private:
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadShell : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Under Xvfb nothing gives the window the focus, and SDL holds back a
        // controller's input from a window without it.
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        window_ = new GameWindow;
        std::string error;
        ASSERT_TRUE(window_->create(1280, 720, false, error)) << error;
        startGame({.dataDirectory = KESTRAVA_DATA_DIR});
        window_->show();
        loop_ = new ShellLoop(*window_, options_);
    }

    void SetUp() override {
        ASSERT_NE(loop_, nullptr);
        GameState& s = gameState();
        // A still world: only what the pad does moves anything.
        s.paused = true;
        s.panelVisible = false;
        s.spawnCountdown = 1e9f;
        s.viewRotation = Mat4();
        s.ship.angles = Vec3();
        s.ship.rebuildRotation();
    }

    void TearDown() override {
        // The pads of a test are gone; their last events must not leak on.
        runFor(5);
    }

    // Runs the loop until `done` holds; false after kTurns turns. Counted in
    // turns, not seconds: a loaded machine makes each turn slower, never
    // more of them needed. A turn sleeps at most to the next frame slot or
    // tick, so the slowest wait here (a held button's first repeats, under a
    // second) is about 120 turns at 120 frames a second and about ten on a
    // machine that paints slower than it ticks.
    static bool runUntil(const std::function<bool()>& done) {
        constexpr int kTurns = 1000;
        for (int turn = 0; !done(); ++turn) {
            if (turn == kTurns || !loop_->isRunning()) {
                return false;
            }
            loop_->runOnce();
        }
        return true;
    }
    static void runFor(int turns) {
        for (int i = 0; i < turns; ++i) {
            loop_->runOnce();
        }
    }
    static std::size_t openPads() { return loop_->input().gamepads().openCount(); }

    static inline GameWindow* window_ = nullptr;
    static inline ShellLoop* loop_ = nullptr;
    static inline ShellOptions options_;
    GameState& s = gameState();
};

TEST_F(GamepadShell, EveryMappedInputReachesTheGame) {
    VirtualPad pad("Test pad");
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    ASSERT_TRUE(runUntil([] { return openPads() == 1; })) << "plugged in while playing";

    // The left stick and the D-pad hold the turn keys.
    struct Hold {
        const char* what;
        std::function<void(bool)> press;
        bool GameState::*flag;
    };
    const Hold holds[] = {
        {"stick left", [&](bool on) { pad.axis(SDL_CONTROLLER_AXIS_LEFTX, on ? -32768 : 0); },
         &GameState::turnLeftHeld},
        {"stick right", [&](bool on) { pad.axis(SDL_CONTROLLER_AXIS_LEFTX, on ? 32767 : 0); },
         &GameState::turnRightHeld},
        {"stick up", [&](bool on) { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, on ? -32768 : 0); },
         &GameState::pitchDownHeld},
        {"stick down", [&](bool on) { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, on ? 32767 : 0); },
         &GameState::pitchUpHeld},
        {"D-pad left", [&](bool on) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, on); },
         &GameState::turnLeftHeld},
        {"D-pad right", [&](bool on) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, on); },
         &GameState::turnRightHeld},
        {"D-pad up", [&](bool on) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, on); },
         &GameState::pitchDownHeld},
        {"D-pad down", [&](bool on) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, on); },
         &GameState::pitchUpHeld},
    };
    for (const Hold& h : holds) {
        h.press(true);
        EXPECT_TRUE(runUntil([&] { return s.*h.flag; })) << h.what << " held";
        h.press(false);
        EXPECT_TRUE(runUntil([&] { return !(s.*h.flag); })) << h.what << " let go";
    }

    // A and the right trigger fire; held, A repeats.
    const std::size_t before = s.missiles.size();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(runUntil([&] { return s.missiles.size() >= before + 3; })) << "A held repeats";
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    runFor(5);
    const std::size_t afterA = s.missiles.size();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    EXPECT_TRUE(runUntil([&] { return s.missiles.size() > afterA; })) << "right trigger";
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);

    // The shoulders zoom; Y resets the view; the right stick turns it.
    const double z = s.cameraOffset.z;
    pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    EXPECT_TRUE(runUntil([&] { return s.cameraOffset.z > z; })) << "right shoulder zooms in";
    pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    runFor(5);
    const double zoomed = s.cameraOffset.z;
    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    EXPECT_TRUE(runUntil([&] { return s.cameraOffset.z < zoomed; })) << "left shoulder zooms out";
    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);

    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    EXPECT_TRUE(runUntil([&] { return !(s.viewRotation == Mat4()); })) << "right stick turns";
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    runFor(5);
    pad.button(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_TRUE(runUntil([&] { return s.viewRotation == Mat4(); })) << "Y resets the view";
    pad.button(SDL_CONTROLLER_BUTTON_Y, false);

    // Start pauses and resumes; Back shows the panel, whose rows the D-pad works.
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(runUntil([&] { return !s.paused; })) << "Start resumes";
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    runFor(2);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(runUntil([&] { return s.paused; })) << "Start pauses";
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_TRUE(runUntil([&] { return s.panelVisible; })) << "Back shows the panel";
    pad.button(SDL_CONTROLLER_BUTTON_BACK, false);
    const int fires = s.showFires;
    for (int press = 0; press < 2; ++press) { // row 0, then row 1: "Show fires"
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        runFor(3);
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
        runFor(3);
    }
    EXPECT_TRUE(runUntil([&] { return s.panelRow == 1; }));
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_TRUE(runUntil([&] { return s.showFires != fires; })) << "the knob steps";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    runFor(3);
    EXPECT_FALSE(s.turnRightHeld || s.pitchUpHeld)
        << "with the panel shown the D-pad turns nothing";
    s.panelVisible = false;
}

TEST_F(GamepadShell, AKillRumblesAndUnpluggingPauses) {
    VirtualPad pad("Test pad");
    ASSERT_TRUE(runUntil([] { return openPads() == 1; }));
    s.paused = false;
    // An enemy right on the missile's path, a few ticks ahead of the ship.
    const unsigned kills = s.kills;
    s.enemies.spawn(Vec3(s.ship.position.x, s.ship.position.y, s.ship.position.z + 6.0));
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    runFor(2);
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(runUntil([&] { return s.kills > kills; })) << "the missile hits";
    EXPECT_TRUE(runUntil([&] { return pad.rumbles > 0; })) << "the kill rumbles";

    // Unplugged mid-turn: the turn stops and the game pauses.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    ASSERT_TRUE(runUntil([&] { return s.turnLeftHeld; }));
    s.paused = false;
    pad.unplug();
    EXPECT_TRUE(runUntil([&] { return openPads() == 0; }));
    EXPECT_TRUE(s.paused);
    EXPECT_FALSE(s.turnLeftHeld);
}

TEST_F(GamepadShell, TwoControllersPlayAtOnce) {
    VirtualPad one("First pad");
    VirtualPad two("Second pad");
    ASSERT_TRUE(runUntil([] { return openPads() == 2; }));

    // Both hold J; it stops only when the second lets go too.
    one.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    two.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_TRUE(runUntil([&] { return s.turnLeftHeld; }));
    one.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    runFor(10);
    EXPECT_TRUE(s.turnLeftHeld) << "the second controller still holds J";
    two.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_TRUE(runUntil([&] { return !s.turnLeftHeld; }));

    // Each fires.
    const std::size_t before = s.missiles.size();
    one.button(SDL_CONTROLLER_BUTTON_A, true);
    two.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(runUntil([&] { return s.missiles.size() >= before + 2; }));
    one.button(SDL_CONTROLLER_BUTTON_A, false);
    two.button(SDL_CONTROLLER_BUTTON_A, false);

    // One goes; the other plays on.
    one.unplug();
    ASSERT_TRUE(runUntil([] { return openPads() == 1; }));
    EXPECT_TRUE(s.paused);
    two.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(runUntil([&] { return !s.paused; })) << "the second controller resumes";
    two.button(SDL_CONTROLLER_BUTTON_START, false);
}

} // namespace
} // namespace kestrava
