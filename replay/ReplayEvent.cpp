// The table read both ways. Its rows go by the kinds' numbers, checked here
// at compile time, so a kind or a number read from a file finds its row at
// once; a game call looks for its row.
#include "replay/ReplayEvent.h"

namespace kestrava {

namespace {

// Row i holds the kind numbered i + 1, so a kind finds its row by number.
constexpr bool inNumberOrder() {
    for (std::size_t i = 0; i < kReplayKinds.size(); ++i) {
        if (static_cast<std::size_t>(kReplayKinds[i].kind) != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(inNumberOrder(), "kReplayKinds lists the kinds by their numbers, from 1");

// The member of a game call a field fills; null for fields calls lack.
template <typename Call> auto callSlot(Call& call, ReplayField field) -> decltype(&call.key) {
    switch (field) {
    case ReplayField::Key:
        return &call.key;
    case ReplayField::X:
        return &call.x;
    case ReplayField::Y:
        return &call.y;
    case ReplayField::Button:
        return &call.button;
    default:
        return nullptr;
    }
}

} // namespace

const ReplayKind& replayKind(ReplayInput kind) {
    return kReplayKinds[static_cast<std::size_t>(kind) - 1];
}

const ReplayKind* replayKindNumbered(std::uint8_t number) {
    return number >= 1 && number <= kReplayKinds.size() ? &kReplayKinds[number - 1] : nullptr;
}

std::int32_t* eventSlot(ReplayEvent& event, ReplayField field) {
    switch (field) {
    case ReplayField::Key:
    case ReplayField::X:
    case ReplayField::Option:
    case ReplayField::Width:
        return &event.a;
    case ReplayField::Y:
    case ReplayField::Height:
        return &event.b;
    case ReplayField::Button:
        return &event.c;
    case ReplayField::None:
    case ReplayField::Value:
    case ReplayField::Checksum:
        break;
    }
    return nullptr;
}

const std::int32_t* eventSlot(const ReplayEvent& event, ReplayField field) {
    return eventSlot(const_cast<ReplayEvent&>(event), field);
}

bool recordedCall(const InputCall& call, std::uint32_t tick, ReplayEvent& out) {
    if (call.kind == InputKind::None) {
        return false;
    }
    for (const ReplayKind& row : kReplayKinds) {
        if (row.call != call.kind) {
            continue;
        }
        out = ReplayEvent{.tick = tick, .kind = row.kind};
        for (const ReplayField field : row.fields) {
            if (const int* slot = callSlot(call, field)) {
                *eventSlot(out, field) = *slot;
            }
        }
        return true;
    }
    return false;
}

InputCall replayedCall(const ReplayEvent& event) {
    const ReplayKind& row = replayKind(event.kind);
    InputCall call{.kind = row.call};
    if (row.call == InputKind::None) {
        return call;
    }
    for (const ReplayField field : row.fields) {
        if (int* slot = callSlot(call, field)) {
            *slot = *eventSlot(event, field);
        }
    }
    return call;
}

} // namespace kestrava
