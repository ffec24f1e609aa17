// Each recorded input goes through the same dispatch as a live one, so a
// replay exercises the game's real handlers; only options are set directly,
// by key, as they were recorded.
#include "replay/ReplayPlayer.h"

#include "game/Controls.h"
#include "game/GameState.h"
#include "game/InputCall.h"
#include "game/OptionRows.h"
#include "game/WorldChecksum.h"

namespace kestrava {

namespace {

void setOption(const std::string& key, float value) {
    if (Option* option = findOptionRow(key)) {
        option->setValue(value);
    }
}

} // namespace

void ReplayPlayer::applyStart() const {
    for (const ReplayOption& option : replay_.options) {
        setOption(option.key, option.value);
    }
    // The music's level changes nothing in the game: the watcher's own stays.
    restoreSoundLevels(
        SoundLevel::fromSettings(static_cast<float>(replay_.volumeTenths) / 10.0f, replay_.muted),
        gameState().music);
    GameState& s = gameState();
    s.bestScore = replay_.bestScore;
    if (replay_.hintShown) {
        showControlsHint();
    }
    s.knobsFollowInput = false;
}

void ReplayPlayer::apply(const ReplayEvent& e, const std::function<void()>& screenshot) {
    switch (e.kind) {
    case ReplayInput::SetOption:
        setOption(replay_.options[static_cast<std::size_t>(e.a)].key, e.value);
        break;
    case ReplayInput::ViewSize:
        setViewSize(e.a, e.b);
        break;
    case ReplayInput::Screenshot:
        if (screenshot) {
            screenshot();
        }
        break;
    case ReplayInput::Checksum:
        if (worldChecksum(gameState()) != e.checksum) {
            status_ = Status::Diverged;
            divergedAt_ = e.tick;
        }
        break;
    case ReplayInput::Fullscreen:
        break; // the watcher's window is the watcher's
    default:
        dispatchInput(replayedCall(e));
        break;
    }
}

ReplayPlayer::Status ReplayPlayer::applyDue(const std::function<void()>& screenshot) {
    while (status_ == Status::Playing && next_ < replay_.events.size() &&
           replay_.events[next_].tick <= gameState().tickCount) {
        apply(replay_.events[next_++], screenshot);
    }
    const GameState& s = gameState();
    if (status_ == Status::Playing && s.tickCount >= replay_.endTick) {
        if (worldChecksum(s) == replay_.endChecksum && s.score == replay_.endScore) {
            status_ = Status::Ended;
        } else {
            status_ = Status::Diverged;
            divergedAt_ = replay_.endTick;
        }
    }
    return status_;
}

} // namespace kestrava
