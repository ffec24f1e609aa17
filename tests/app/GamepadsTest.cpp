// The controller mapping on synthetic controller events (no device needed):
// every mapped button and axis, the stick's dead zone and hysteresis, the
// repeat of held fire and zoom on a fake clock, the right stick's view turn,
// and a controller going away. Then the turn keys' holders combined.
#include "app/Gamepads.h"
#include "app/HeldKeys.h"
#include "app/InputRouter.h"
#include "game/GameState.h"
#include "game/KeyCodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrava {
namespace {

// Controller events made by hand go into a Gamepads object, which appends the resulting InputCalls
// to a vector that is then compared in order. Time is a plain number of milliseconds passed in, so
// repeats are checked without waiting. Button and axis events answer at once through handle, held
// fire and zoom through repeat, and the right stick through tick. The last tests follow the turn
// keys further, first through HeldKeys, which decides what the game hears when several sources
// hold one key, then through InputRouter into the global game state.
constexpr SDL_JoystickID kPad = 3;

// Press and release are told by the event type alone; the event's own state field is not filled
// in, so a mapping that read it would fail these tests.
SDL_Event buttonEvent(Uint8 button, bool down, SDL_JoystickID id = kPad) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = id;
    e.cbutton.button = button;
    return e;
}

// The value spans -32768 to 32767, and SDL counts left and up as negative.
SDL_Event axisEvent(Uint8 axis, Sint16 value, SDL_JoystickID id = kPad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// For a removal SDL puts the instance id in this field, the same id that button and axis events
// carry, so it can be matched to the controller's held inputs.
SDL_Event removedEvent(SDL_JoystickID id) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = id;
    return e;
}

// An expected call for a turn key, which names its holder too. Without the source a row would
// compare against the default one and fail.
InputCall held(InputKind kind, int key, int source) {
    InputCall c{kind, key};
    c.source = source;
    return c;
}

// The stick and the D-pad of one controller are separate holders, so letting go of one does not
// end a turn the other still holds. Both are worked out from kPad and so match the default id of
// the event helpers.
const int kStick = Gamepads::stickSource(kPad);
const int kDpad = Gamepads::dpadSource(kPad);

// Fire, pause and the like carry the default source, while the D-pad's turn keys carry kDpad. With
// the panel shown the same four D-pad buttons select rows and step knobs by -1 or 1 instead.
TEST(Gamepads, EveryButtonMapsToItsCall) {
    struct Case {
        const char* what;
        Uint8 button;
        bool down;
        bool panelShown;
        std::vector<InputCall> calls;
    };
    const Case cases[] = {
        {"A fires", SDL_CONTROLLER_BUTTON_A, true, false, {{InputKind::KeyDown, 'Z'}}},
        {"Start pauses", SDL_CONTROLLER_BUTTON_START, true, false, {{InputKind::KeyDown, 'P'}}},
        {"Back shows the panel",
         SDL_CONTROLLER_BUTTON_BACK,
         true,
         false,
         {{InputKind::KeyDown, 'S'}}},
        {"Y resets the view", SDL_CONTROLLER_BUTTON_Y, true, false, {{InputKind::KeyDown, 'R'}}},
        {"right shoulder zooms in",
         SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
         true,
         false,
         {{InputKind::ZoomIn}}},
        {"left shoulder zooms out",
         SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
         true,
         false,
         {{InputKind::ZoomOut}}},
        {"B alone does nothing", SDL_CONTROLLER_BUTTON_B, true, false, {}},
        {"X is free", SDL_CONTROLLER_BUTTON_X, true, false, {}},
        {"releasing A", SDL_CONTROLLER_BUTTON_A, false, false, {}},
        {"D-pad up holds I",
         SDL_CONTROLLER_BUTTON_DPAD_UP,
         true,
         false,
         {held(InputKind::KeyDown, 'I', kDpad)}},
        {"D-pad down holds K",
         SDL_CONTROLLER_BUTTON_DPAD_DOWN,
         true,
         false,
         {held(InputKind::KeyDown, 'K', kDpad)}},
        {"D-pad left holds J",
         SDL_CONTROLLER_BUTTON_DPAD_LEFT,
         true,
         false,
         {held(InputKind::KeyDown, 'J', kDpad)}},
        {"D-pad right holds L",
         SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
         true,
         false,
         {held(InputKind::KeyDown, 'L', kDpad)}},
        {"D-pad release lets go",
         SDL_CONTROLLER_BUTTON_DPAD_LEFT,
         false,
         false,
         {held(InputKind::KeyUp, 'J', kDpad)}},
        {"panel: up picks the row above",
         SDL_CONTROLLER_BUTTON_DPAD_UP,
         true,
         true,
         {{InputKind::SelectPanelRow, -1}}},
        {"panel: down picks the row below",
         SDL_CONTROLLER_BUTTON_DPAD_DOWN,
         true,
         true,
         {{InputKind::SelectPanelRow, 1}}},
        {"panel: left steps the knob down",
         SDL_CONTROLLER_BUTTON_DPAD_LEFT,
         true,
         true,
         {{InputKind::StepPanelKnob, -1}}},
        {"panel: right steps the knob up",
         SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
         true,
         true,
         {{InputKind::StepPanelKnob, 1}}},
    };
    // Each row gets a fresh Gamepads, because a held B or a held fire button would otherwise
    // change what later rows give.
    for (const Case& c : cases) {
        Gamepads pads;
        std::vector<InputCall> out;
        pads.handle(buttonEvent(c.button, c.down), 0, c.panelShown, out);
        EXPECT_EQ(out, c.calls) << c.what;
    }
}

// With B held the D-pad turns the volumes instead of the ship or the panel;
// let go of B, it turns the ship again.
TEST(Gamepads, BHeldMakesTheDpadTurnTheVolumes) {
    struct Case {
        Uint8 button;
        int key;
    };
    // Up and down change the overall volume, left and right the music's.
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, keys::kLouder},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, keys::kQuieter},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::kMusicQuieter},
                          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, keys::kMusicLouder}};
    for (const Case& c : cases) {
        // Run with the panel hidden and shown, since B must win over both of the D-pad's other
        // uses.
        for (bool panelShown : {false, true}) {
            Gamepads pads;
            std::vector<InputCall> out;
            pads.handle(buttonEvent(SDL_CONTROLLER_BUTTON_B, true), 0, panelShown, out);
            pads.handle(buttonEvent(c.button, true), 0, panelShown, out);
            // A single call is expected from two presses: B itself adds nothing, and the D-pad
            // adds no turn key or panel step beside the volume.
            EXPECT_EQ(out, (std::vector<InputCall>{{InputKind::KeyDown, c.key}})) << c.key;
        }
    }
    // B is let go before the D-pad is pressed, so a B that stuck would show up here as a volume
    // key instead of the held I.
    Gamepads pads;
    std::vector<InputCall> out;
    pads.handle(buttonEvent(SDL_CONTROLLER_BUTTON_B, true), 0, false, out);
    pads.handle(buttonEvent(SDL_CONTROLLER_BUTTON_B, false), 0, false, out);
    pads.handle(buttonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, true), 0, false, out);
    EXPECT_EQ(out, (std::vector<InputCall>{held(InputKind::KeyDown, 'I', kDpad)}));
}

// The stick presses a key at one threshold and lets go at a lower one, so a stick trembling near
// either does not flicker the key. These rows place the press threshold between 11000 and 20000
// and the release between 7000 and 9000.
TEST(Gamepads, LeftStickHoldsTurnKeysPastTheDeadZoneWithHysteresis) {
    struct Step {
        Uint8 axis;
        Sint16 value;
        std::vector<InputCall> calls;
    };
    // The order matters, as each row starts from the state the last one left: 9000 gives nothing
    // both while J is held at -9000 and after it was let go. A swing from one end to the other in
    // one event must release the old key before pressing the new one, so the two are never held
    // together.
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 11000, {}}, // inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, {held(InputKind::KeyDown, 'J', kStick)}},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, -9000, {}}, // between the thresholds: still held
        {SDL_CONTROLLER_AXIS_LEFTX, -7000, {held(InputKind::KeyUp, 'J', kStick)}},
        {SDL_CONTROLLER_AXIS_LEFTX, 9000, {}}, // not yet past the press threshold
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, {held(InputKind::KeyDown, 'L', kStick)}},
        {SDL_CONTROLLER_AXIS_LEFTX,
         -32768,
         {held(InputKind::KeyUp, 'L', kStick), held(InputKind::KeyDown, 'J', kStick)}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {held(InputKind::KeyUp, 'J', kStick)}},
        // Pushed away from the player the nose goes down (I), pulled back up (K).
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, {held(InputKind::KeyDown, 'I', kStick)}},
        {SDL_CONTROLLER_AXIS_LEFTY,
         20000,
         {held(InputKind::KeyUp, 'I', kStick), held(InputKind::KeyDown, 'K', kStick)}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, {held(InputKind::KeyUp, 'K', kStick)}},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {}},
    };
    // One object for the whole walk keeps the held state, while a new vector for each step shows
    // just the calls that step caused.
    Gamepads pads;
    for (const Step& step : steps) {
        std::vector<InputCall> out;
        pads.handle(axisEvent(step.axis, step.value), 0, false, out);
        EXPECT_EQ(out, step.calls) << "axis " << int(step.axis) << " at " << step.value;
    }
}

TEST(Gamepads, HeldFireAndZoomRepeatAtTheKeyboardRate) {
    // 400 ms before the first repeat, then one each 50 ms.
    const RepeatRate rate{400, 50};
    const InputCall fire{InputKind::KeyDown, 'Z'};
    // Both events are built beforehand so that buttons and the trigger's axis run through the same
    // checks.
    struct Input {
        const char* what;
        SDL_Event press;
        SDL_Event release;
        InputCall call;
    };
    const Input inputs[] = {
        {"A", buttonEvent(SDL_CONTROLLER_BUTTON_A, true),
         buttonEvent(SDL_CONTROLLER_BUTTON_A, false), fire},
        {"right trigger", axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000),
         axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5000), fire},
        {"right shoulder",
         buttonEvent(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true),
         buttonEvent(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false),
         {InputKind::ZoomIn}},
    };
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.what);
        Gamepads pads(rate);
        std::vector<InputCall> out;
        // The press fires at once and sets the first repeat for 1000 + 400 = 1400.
        pads.handle(in.press, 1000, false, out);
        EXPECT_EQ(out, std::vector<InputCall>{in.call}) << "the press itself";
        EXPECT_EQ(pads.nextRepeatMs(), 1400u);
        // (clock reading, calls the repeat gives then)
        const std::pair<std::uint64_t, std::size_t> readings[] = {
            {1399, 0},
            {1400, 1},
            {1420, 0},
            {1450, 1},
            {1499, 0},
            {1500, 1},
            // A loop that was late by three intervals catches up with one call.
            {1700, 1},
            {1700, 0}};
        // The readings must not go backwards, as each repeat sets the next due time. At 1700 the
        // repeat due since 1550 is given once and the missed ones are dropped; asking again at
        // 1700 gives nothing, so a stalled loop does not let off a burst of shots.
        for (const auto& [now, count] : readings) {
            out.clear();
            pads.repeat(now, out);
            EXPECT_EQ(out.size(), count) << "at " << now;
        }
        out.clear();
        pads.handle(in.release, 1710, false, out);
        // 5000 lies far past any repeat that could still be due, so an empty vector proves the
        // release cancelled it. UINT64_MAX is the time given when nothing is waiting.
        pads.repeat(5000, out);
        EXPECT_TRUE(out.empty()) << "nothing after the release";
        EXPECT_EQ(pads.nextRepeatMs(), UINT64_MAX);
    }
}

TEST(Gamepads, TriggerFiresOncePerPullWithHysteresis) {
    Gamepads pads;
    std::vector<InputCall> out;
    // 12000 lies between the two thresholds, so the trigger still counts as pulled and the 17000
    // after it is no new shot. The clock stays at 0 and repeat is not called, so the count is of
    // pulls alone.
    for (Sint16 v : {10000, 17000, 30000, 12000, 17000, 4000, 17000}) {
        pads.handle(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, v), 0, false, out);
    }
    // Pulled past half at 17000, let go only below a quarter (4000), pulled again.
    EXPECT_EQ(out.size(), 2u);
}

TEST(Gamepads, RightStickTurnsTheViewEachTick) {
    struct Case {
        Sint16 x;
        Sint16 y;
        std::vector<InputCall> calls;
    };
    // TurnViewBy carries its turn in x and y, at most 8 either way here. The speed grows from the
    // edge of the dead zone, not from the centre: with an edge near 8000, 20384 gives (20384 -
    // 8000) / (32767 - 8000) = 0.5, and half of 8 is 4.
    const Case cases[] = {
        {0, 0, {}},
        {7000, -7000, {}}, // the dead zone
        {32767, 0, {{InputKind::TurnViewBy, 0, 8, 0}}},
        {-32768, 32767, {{InputKind::TurnViewBy, 0, -8, 8}}},
        {20384, 0, {{InputKind::TurnViewBy, 0, 4, 0}}}, // half-way past the dead zone
    };
    for (const Case& c : cases) {
        Gamepads pads;
        std::vector<InputCall> out;
        pads.handle(axisEvent(SDL_CONTROLLER_AXIS_RIGHTX, c.x), 0, false, out);
        pads.handle(axisEvent(SDL_CONTROLLER_AXIS_RIGHTY, c.y), 0, false, out);
        // Turning on events would tie the speed to how often the stick reports; on ticks it
        // depends on the stick's position alone.
        ASSERT_TRUE(out.empty()) << "the stick acts on the tick, not on the event";
        pads.tick(out);
        EXPECT_EQ(out, c.calls) << c.x << ", " << c.y;
        out.clear();
        // No new event comes in between: a stick held still sends none, so the last position has
        // to be remembered.
        pads.tick(out);
        EXPECT_EQ(out, c.calls) << "held: again on the next tick";
    }
}

TEST(Gamepads, AControllerGoingAwayLetsGoOfEverythingAndPauses) {
    Gamepads pads;
    std::vector<InputCall> out;
    // Leaves a turn key held and a repeat pending, the two things that would run on by themselves
    // if the removal did not end them.
    pads.handle(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, -30000), 0, false, out);
    pads.handle(buttonEvent(SDL_CONTROLLER_BUTTON_A, true), 0, false, out);
    out.clear();
    pads.handle(removedEvent(kPad), 10, false, out);
    ASSERT_FALSE(out.empty());
    // The pause comes after the key releases, as the last call.
    EXPECT_EQ(out.back(), InputCall{InputKind::FocusLost});
    // All four turn keys are released from both sources, though just J was held by the stick. The
    // search leaves the order among the releases open.
    for (int k : {'I', 'J', 'K', 'L'}) {
        for (int source : {kStick, kDpad}) {
            EXPECT_NE(std::find(out.begin(), out.end(), held(InputKind::KeyUp, k, source)),
                      out.end())
                << char(k) << " from " << source;
        }
    }
    EXPECT_EQ(pads.nextRepeatMs(), UINT64_MAX) << "its held A repeats no more";
    out.clear();
    // The first removal forgets the controller, so a second one for the same id counts as unknown,
    // like 99, and must not pause the game again.
    pads.handle(removedEvent(kPad), 20, false, out);
    pads.handle(removedEvent(99), 20, false, out);
    EXPECT_TRUE(out.empty()) << "a controller never seen changes nothing";
}

TEST(HeldKeys, ATurnStopsWhenItsLastHolderLetsGo) {
    // (source, key, press?, the game hears it?)
    struct Step {
        int source;
        int key;
        bool press;
        bool heard;
    };
    // Upper and lower case name the same key, since the keyboard sends 'j' and a controller 'J'. A
    // release is kept from the game just while another source still holds that turn key; presses
    // pass even when it is already held, so the keyboard's auto-repeat gets through.
    const Step steps[] = {
        {HeldKeys::kKeyboard, 'j', true, true},
        {5, 'J', true, true},
        {5, 'J', false, false},                 // the keyboard still holds J
        {HeldKeys::kKeyboard, 'j', true, true}, // auto-repeat passes
        {HeldKeys::kKeyboard, 'J', false, true},
        {6, 'K', false, true}, // never held
        {7, 'L', true, true},
        {8, 'L', true, true},
        {7, 'L', false, false},
        {8, 'l', false, true},
        {5, 'z', true, true},
        {5, 'z', false, true}, // not a turn key
    };
    // Shared by all the steps, whose outcomes depend on who still holds what; the source numbers
    // need only differ.
    HeldKeys keys;
    for (const Step& s : steps) {
        const bool heard = s.press ? keys.press(s.source, s.key) : keys.release(s.source, s.key);
        EXPECT_EQ(heard, s.heard) << s.source << (s.press ? " presses " : " releases ")
                                  << char(s.key);
    }
    keys.press(1, 'I');
    keys.press(2, 'I');
    keys.press(2, 'K');
    EXPECT_EQ(keys.releaseAll(2), std::vector<int>{'K'});
    EXPECT_EQ(keys.releaseAll(1), std::vector<int>{'I'});
}

// Through the router into the game: keys and stick together behave as the
// keys alone.
TEST(InputRouter, StickAndKeyboardTogetherTurnAsTheKeysAlone) {
    // The game state is global, so the test starts from a fresh one and puts a fresh one back at
    // the end for the tests after it.
    gameState() = GameState{};
    InputRouter router;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_j;
    router.handle(key, {}, 0);
    router.handle(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, -30000), {}, 0);
    // The centred stick sends its release of J, which must stop at the router because the keyboard
    // still holds the key.
    router.handle(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 0), {}, 0);
    EXPECT_TRUE(gameState().turnLeftHeld) << "the key is still down";
    // Now the other way round: the stick takes J again before the key is released, so the turn
    // must go on without a gap.
    router.handle(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, -30000), {}, 0);
    key.type = SDL_KEYUP;
    router.handle(key, {}, 0);
    EXPECT_TRUE(gameState().turnLeftHeld) << "the stick is still over";
    // With the last holder gone the release reaches the game and the turn ends.
    router.handle(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 0), {}, 0);
    EXPECT_FALSE(gameState().turnLeftHeld);
    gameState() = GameState{};
}

} // namespace
} // namespace kestrava
