// How fast `kestrava --replay FILE --check` plays a recorded game: the
// recorded minute under tests/replays played again and again, in ticks per
// second, side by side with its baseline, the same game played from the same
// recording with its checksums taken out (the inputs and the world alone);
// the ratio is what checking costs. The bare world (same seed, no input) is
// printed as the floor, and the goal: at least 100,000 ticks a second (a
// minute of play is 2,000). Needs no display.
#include "files/FileBytes.h"
#include "game/Tick.h"
#include "replay/ReplayCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Each run takes a few milliseconds, so one preemption on a busy machine
// costs a run a large share: many runs, and the best shown beside the median.
constexpr int kRuns = 41;
constexpr double kGoal = 100000.0;

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

struct Rate {
    double median;
    double best;
};

Rate summary(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

} // namespace

int main(int argc, char** argv) {
    using namespace kestrava;
    const std::string file =
        argc > 1 ? argv[1] : KESTRAVA_SOURCE_DIR "/tests/replays/minute.kreplay";
    std::string bytes;
    Replay replay;
    std::string error = "cannot read it";
    if (!readFileBytes(file, bytes) || !decodeReplay(bytes, replay, error)) {
        std::fprintf(stderr, "bench_replay: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    Replay unchecked = replay;
    std::erase_if(unchecked.events,
                  [](const ReplayEvent& e) { return e.kind == ReplayInput::Checksum; });
    std::vector<double> checkRates;
    std::vector<double> uncheckedRates;
    std::vector<double> bareRates;
    for (int run = 0; run < kRuns; ++run) {
        for (const Replay* r : {&replay, &unchecked}) {
            // Start-up is not timed: --check pays it once, whatever the length.
            startWorldWithoutWindow(KESTRAVA_DATA_DIR, r->seed);
            ReplayPlayer player(*r);
            const Clock::time_point start = Clock::now();
            if (playToEnd(player) != ReplayPlayer::Status::Ended) {
                std::fprintf(stderr, "bench_replay: %s diverged at tick %u\n", file.c_str(),
                             player.divergedAt());
                return 1;
            }
            (r == &replay ? checkRates : uncheckedRates).push_back(r->endTick / seconds(start));
        }
        startWorldWithoutWindow(KESTRAVA_DATA_DIR, replay.seed);
        const Clock::time_point start = Clock::now();
        for (std::uint32_t t = 0; t < replay.endTick; ++t) {
            tickWorld();
        }
        bareRates.push_back(replay.endTick / seconds(start));
    }
    const Rate check = summary(checkRates);
    const Rate base = summary(uncheckedRates);
    const Rate bare = summary(bareRates);
    std::printf("%s: %u ticks, %zu events, %zu bytes; %d runs\n", file.c_str(), replay.endTick,
                replay.events.size(), bytes.size(), kRuns);
    std::printf("%-38s %11s %7s %11s %7s\n", "ticks/s", "median", "ratio", "best", "ratio");
    const auto row = [&](const char* name, Rate r) {
        std::printf("%-38s %11.0f %6.2fx %11.0f %6.2fx\n", name, r.median, r.median / base.median,
                    r.best, r.best / base.best);
    };
    row("replay without checksums (baseline)", base);
    row("replay --check", check);
    row("bare world, same seed, no input", bare);
    row("goal", {kGoal, kGoal});
    std::printf("replay --check against the goal: %.2fx (median), %.2fx (best)\n",
                check.median / kGoal, check.best / kGoal);
    return 0;
}
