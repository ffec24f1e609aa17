// What the recorder keeps of each input: the game call itself, never the
// SDL event, so a replay applies exactly what the game received; an option's
// change by its key and value, never by the pixels that dragged it.
#include "replay/ReplayRecorder.h"

#include "game/GameState.h"
#include "game/OptionRows.h"
#include "game/WorldChecksum.h"

#include <cmath>

namespace kestrava {

// Starts over from an empty replay, so one recorder can serve several games. The option list and
// optionValues_ are filled in the same row order, and that shared index is the number a SetOption
// event carries.
void ReplayRecorder::begin(unsigned seed, int windowWidth, int windowHeight, bool fullscreen,
                           bool hintShown) {
    const GameState& s = gameState();
    replay_ = Replay{};
    replay_.seed = seed;
    replay_.windowWidth = static_cast<std::uint32_t>(windowWidth);
    replay_.windowHeight = static_cast<std::uint32_t>(windowHeight);
    replay_.fullscreen = fullscreen;
    replay_.muted = s.sound.muted;
    replay_.hintShown = hintShown;
    // Rounded rather than cut, so a product a hair under 7 gives 7 tenths and not 6.
    replay_.volumeTenths = static_cast<std::uint32_t>(std::lround(s.sound.volume() * 10.0f));
    replay_.bestScore = s.bestScore;
    optionValues_.clear();
    for (const Option& option : optionRows()) {
        replay_.options.push_back({option.key(), option.value()});
        optionValues_.push_back(option.value());
    }
}

void ReplayRecorder::add(ReplayEvent event) {
    event.tick = gameState().tickCount;
    replay_.events.push_back(event);
}

void ReplayRecorder::applied(const InputCall& call) {
    ReplayEvent e;
    if (!recordedCall(call, gameState().tickCount, e)) {
        return;
    }
    // The input goes in ahead of the option changes it caused, so on replay the recorded value is
    // set after the input has been dispatched and has the last word.
    replay_.events.push_back(e);
    noteOptionChanges();
}

void ReplayRecorder::noteOptionChanges() {
    const std::span<Option> rows = optionRows();
    for (std::size_t i = 0; i < optionValues_.size() && i < rows.size(); ++i) {
        const float now = rows[i].value();
        // An exact comparison, so even the smallest step is kept. Storing the new value at once
        // means each change is recorded a single time.
        if (now != optionValues_[i]) {
            optionValues_[i] = now;
            ReplayEvent e;
            e.kind = ReplayInput::SetOption;
            e.a = static_cast<std::int32_t>(i);
            e.value = now;
            add(e);
        }
    }
}

void ReplayRecorder::viewSize(int width, int height) {
    ReplayEvent e;
    e.kind = ReplayInput::ViewSize;
    e.a = width;
    e.b = height;
    add(e);
}

void ReplayRecorder::fullscreenToggled() {
    add({.kind = ReplayInput::Fullscreen});
}

void ReplayRecorder::screenshotTaken() {
    add({.kind = ReplayInput::Screenshot});
}

// Must run right after the tick and before any input stamped with it, since readEvents refuses
// another event of tick 30 that precedes checksum 30.
void ReplayRecorder::tickDone() {
    if (gameState().tickCount % Replay::kChecksumEvery == 0) {
        add({.kind = ReplayInput::Checksum, .checksum = worldChecksum(gameState())});
    }
}

Replay ReplayRecorder::finish() const {
    // The end is put on a copy, so recording can go on afterwards.
    Replay done = replay_;
    done.endTick = gameState().tickCount;
    done.endScore = gameState().score;
    done.endChecksum = worldChecksum(gameState());
    return done;
}

} // namespace kestrava
