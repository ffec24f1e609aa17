// One event of a recorded game, and the table of its kinds: each kind (whose
// value is its number in the file), the game call it replays and the fields
// it carries, in the order the file stores them. The recorder, the player,
// the encoder and the decoder all read the table; a new kind is a new row
// (and a new name in ReplayInput). It applies nothing and reads no bytes.
#pragma once

#include "game/InputCall.h"

#include <array>
#include <cstdint>

namespace kestrava {

// The kinds of event by the numbers the file stores them as: never renumber
// one (a new kind takes the next number, and the next row below), or old
// recordings change meaning.
enum class ReplayInput : std::uint8_t {
    KeyDown = 1,
    KeyUp = 2,
    MouseDown = 3,
    MouseUp = 4,
    MouseMove = 5,
    ZoomIn = 6,
    ZoomOut = 7,
    FocusLost = 8,
    ToggleControls = 9,
    TurnViewBy = 10,
    SelectPanelRow = 11,
    StepPanelKnob = 12,
    SetOption = 13,
    ViewSize = 14,
    Fullscreen = 15,
    Screenshot = 16,
    Checksum = 17,
};

// What one stored value means, which decides where it sits in a ReplayEvent
// and an InputCall and how the file stores it (ReplayFile.h).
enum class ReplayField : std::uint8_t {
    None,
    Key,      // s; event a, call key: a key as the controls take it, or a direction
    X,        // s; event a, call x: drawable pixels
    Y,        // s; event b, call y
    Button,   // u, up to 3 (the game numbers left, middle, right 1, 2, 3); event c, call button
    Option,   // u, a place in the replay's option list; event a
    Value,    // f32, finite; event value
    Width,    // u, up to 65535 drawable pixels; event a
    Height,   // u, up to 65535; event b
    Checksum, // u64, the world's checksum (WorldChecksum.h); event checksum
};

struct ReplayKind {
    ReplayInput kind;
    // The game call the event replays through dispatchInput; None for what
    // the shell or the replay does itself.
    InputKind call;
    // In file order, None after the last.
    std::array<ReplayField, 3> fields;
    // As the test tools list it.
    const char* name;
};

inline constexpr std::array<ReplayKind, 17> kReplayKinds = {{
    {ReplayInput::KeyDown, InputKind::KeyDown, {ReplayField::Key}, "key-down"},
    {ReplayInput::KeyUp, InputKind::KeyUp, {ReplayField::Key}, "key-up"},
    {ReplayInput::MouseDown,
     InputKind::MouseDown,
     {ReplayField::X, ReplayField::Y, ReplayField::Button},
     "mouse-down"},
    {ReplayInput::MouseUp, InputKind::MouseUp, {ReplayField::Button}, "mouse-up"},
    {ReplayInput::MouseMove, InputKind::MouseMove, {ReplayField::X, ReplayField::Y}, "mouse-move"},
    {ReplayInput::ZoomIn, InputKind::ZoomIn, {}, "zoom-in"},
    {ReplayInput::ZoomOut, InputKind::ZoomOut, {}, "zoom-out"},
    {ReplayInput::FocusLost, InputKind::FocusLost, {}, "focus-lost"},
    {ReplayInput::ToggleControls, InputKind::ToggleControls, {}, "controls"},
    {ReplayInput::TurnViewBy, InputKind::TurnViewBy, {ReplayField::X, ReplayField::Y}, "turn-view"},
    {ReplayInput::SelectPanelRow, InputKind::SelectPanelRow, {ReplayField::Key}, "panel-row"},
    {ReplayInput::StepPanelKnob, InputKind::StepPanelKnob, {ReplayField::Key}, "panel-knob"},
    {ReplayInput::SetOption, InputKind::None, {ReplayField::Option, ReplayField::Value}, "option"},
    {ReplayInput::ViewSize,
     InputKind::None,
     {ReplayField::Width, ReplayField::Height},
     "view-size"},
    {ReplayInput::Fullscreen, InputKind::None, {}, "fullscreen"},
    {ReplayInput::Screenshot, InputKind::None, {}, "shot"},
    {ReplayInput::Checksum, InputKind::None, {ReplayField::Checksum}, "checksum"},
}};

struct ReplayEvent {
    std::uint32_t tick = 0;
    ReplayInput kind = ReplayInput::KeyDown;
    // Where the kind's fields sit (ReplayField says which takes which).
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    float value = 0.0f;
    std::uint64_t checksum = 0;

    bool operator==(const ReplayEvent&) const = default;
};

// The row of a kind.
const ReplayKind& replayKind(ReplayInput kind);
// The row stored as `number`, or null when no kind has it.
const ReplayKind* replayKindNumbered(std::uint8_t number);

// The event a game call is kept as, stamped `tick`; false for calls a
// replay does not keep (None and the shell's own actions).
bool recordedCall(const InputCall& call, std::uint32_t tick, ReplayEvent& out);
// The game call an event replays; of kind None for what is not a game call.
InputCall replayedCall(const ReplayEvent& event);

// The place of an integer field in an event; null for Value, Checksum and
// None, which are not integers.
std::int32_t* eventSlot(ReplayEvent& event, ReplayField field);
const std::int32_t* eventSlot(const ReplayEvent& event, ReplayField field);

} // namespace kestrava
