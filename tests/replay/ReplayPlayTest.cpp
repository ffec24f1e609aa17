// A game recorded through the real dispatch replays without a window to the
// same end; options come back by their recorded values, not by the pixels
// that dragged them; one input taken out makes the replay stop at the first
// checksum after it.
#include "game/GameState.h"
#include "game/InputCall.h"
#include "game/OptionTable.h"
#include "render/PanelLayout.h"
#include "replay/ReplayCheck.h"

#include "ScriptedGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kestrava {
namespace {

constexpr unsigned kSeed = 77;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// What a player does, by tick: fire, turn, open the panel and drag the
// spawn rate's knob to its right end, close the panel, fire some more.
testing::GameScript script() {
    // The spawn rate's knob sits at 0.5 of the track. Pointer y runs downward.
    const int row = static_cast<int>(*optionRow("enemy_spawn_rate"));
    const int knobX = static_cast<int>(panel::kTrackLeft + 0.5f * panel::kTrackWidth);
    const int knobY = kHeight - static_cast<int>(panel::rowY(row, kHeight));
    testing::GameScript calls = {
        {5, {InputKind::KeyDown, 's'}},
        {6, {InputKind::MouseDown, 0, knobX, knobY, 1}},
        {7, {InputKind::MouseMove, 0, knobX + 100, knobY}},
        {8, {InputKind::MouseMove, 0, knobX + 200, knobY}},
        {9, {InputKind::MouseUp, 0, 0, 0, 1}},
        {10, {InputKind::KeyDown, 's'}},
        {12, {InputKind::KeyDown, 'j'}},
        {40, {InputKind::KeyUp, 'j'}},
        {200, {InputKind::ZoomIn}},
        {210, {InputKind::TurnViewBy, 0, 30, -20}},
    };
    for (std::uint32_t tick = 41; tick < 590; tick += 7) {
        calls.insert({tick, {InputKind::KeyDown, 'z'}});
        calls.insert({tick + 2, {InputKind::KeyUp, 'z'}});
    }
    return calls;
}

Replay record() {
    const Replay recorded =
        testing::recordScript(KESTRAVA_DATA_DIR, kSeed, kWidth, kHeight, script(), 600);
    Replay replay;
    std::string error;
    EXPECT_TRUE(decodeReplay(encodeReplay(recorded), replay, error)) << error;
    return replay;
}

ReplayPlayer::Status play(const Replay& replay, ReplayPlayer& player) {
    startWorldWithoutWindow(KESTRAVA_DATA_DIR, replay.seed);
    return playToEnd(player);
}

TEST(ReplayPlay, ARecordedGameReplaysToTheSameEnd) {
    const Replay replay = record();
    ASSERT_EQ(gameState().spawnRate, 1.0f); // the drag reached the knob's end
    ASSERT_GT(replay.endScore, 0u);         // hits happened: the check is not empty
    ReplayPlayer player(replay);
    EXPECT_EQ(play(replay, player), ReplayPlayer::Status::Ended);
    EXPECT_EQ(gameState().score, replay.endScore);
    EXPECT_EQ(gameState().tickCount, 600u);
    EXPECT_EQ(std::count_if(replay.events.begin(), replay.events.end(),
                            [](const ReplayEvent& e) { return e.kind == ReplayInput::Checksum; }),
              20);
}

TEST(ReplayPlay, OptionsComeBackByValueWhereverThePointerWas) {
    Replay replay = record();
    const auto set =
        std::find_if(replay.events.begin(), replay.events.end(),
                     [](const ReplayEvent& e) { return e.kind == ReplayInput::SetOption; });
    ASSERT_NE(set, replay.events.end());
    EXPECT_EQ(replay.options[static_cast<std::size_t>(set->a)].key, "enemy_spawn_rate");
    // A panel laid out anew: the recorded pointer no longer meets any knob.
    for (ReplayEvent& e : replay.events) {
        if (e.kind == ReplayInput::MouseDown || e.kind == ReplayInput::MouseMove) {
            e.b += 5000;
        }
    }
    ReplayPlayer player(replay);
    EXPECT_EQ(play(replay, player), ReplayPlayer::Status::Ended);
    EXPECT_EQ(gameState().spawnRate, 1.0f);
}

TEST(ReplayPlay, AMissingInputStopsTheReplayAtTheNextChecksum) {
    Replay replay = record();
    // The shot fired at tick 97 (41 + 8 * 7) never happened.
    const auto shot =
        std::find_if(replay.events.begin(), replay.events.end(), [](const ReplayEvent& e) {
            return e.kind == ReplayInput::KeyDown && e.a == 'z' && e.tick == 97;
        });
    ASSERT_NE(shot, replay.events.end());
    replay.events.erase(shot);
    ReplayPlayer player(replay);
    EXPECT_EQ(play(replay, player), ReplayPlayer::Status::Diverged);
    EXPECT_EQ(player.divergedAt(), 120u);
}

} // namespace
} // namespace kestrava
