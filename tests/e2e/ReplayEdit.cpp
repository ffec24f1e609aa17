// What the end-to-end scripts ask of a recorded game: the list of its inputs
// with their ticks, and a copy of it with some inputs taken out, F12 shots
// put in at chosen ticks and its end moved. The copy is sealed again by
// playing it without a window, so its checksums are its own and kestrava-shot
// plays it to the end. Two renders of the same ticks, one as played and one
// without a step's input, then differ only by what that input did.
//
//   replayedit list FILE
//       one line per input: INDEX TICK KIND [VALUES...] (checksums left out;
//       INDEX counts every event of the file)
//   replayedit write DATA_DIR IN OUT [drop INDEX]... [noshots] [shot TICK]...
//                    [end TICK]
//       noshots takes out the recorded F12s; a shot comes after the other
//       inputs of its tick; end drops what comes later, or plays on without
//       input when it lies past the recording's end.
#include "game/GameState.h"
#include "game/WorldChecksum.h"
#include "replay/ReplayCheck.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"
#include "replay/ReplayPlayer.h"
#include "replay/WorldStep.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using kestrava::Replay;
using kestrava::ReplayEvent;
using kestrava::ReplayInput;

void list(const Replay& r) {
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        const ReplayEvent& e = r.events[i];
        if (e.kind == ReplayInput::Checksum) {
            continue;
        }
        const kestrava::ReplayKind& kind = kestrava::replayKind(e.kind);
        std::printf("%zu %u %s", i, e.tick, kind.name);
        for (const kestrava::ReplayField field : kind.fields) {
            const std::int32_t* value = kestrava::eventSlot(e, field);
            if (field == kestrava::ReplayField::Value) {
                std::printf(" %g", static_cast<double>(e.value));
            } else if (value == nullptr) {
                continue;
            } else if (field == kestrava::ReplayField::Key && *value > 32 && *value < 127) {
                // Keys as the controls take them: letters as typed.
                std::printf(" %c", static_cast<char>(*value));
            } else {
                std::printf(" %d", *value);
            }
        }
        std::printf("\n");
    }
}

// Plays `r` (inputs only) from its seed to its end without a window and
// gives it the checksums and the end that play makes.
void seal(const std::string& data, Replay& r) {
    kestrava::startWorldWithoutWindow(data, r.seed);
    kestrava::ReplayPlayer player(r);
    player.applyStart();
    std::vector<ReplayEvent> sums;
    // The player stops at the end, every input in: its stale end checksum
    // only makes it stop as diverged.
    do {
        const std::uint32_t t = kestrava::gameState().tickCount;
        if (t > 0 && t % Replay::kChecksumEvery == 0) {
            sums.push_back({.tick = t,
                            .kind = ReplayInput::Checksum,
                            .checksum = kestrava::worldChecksum(kestrava::gameState())});
        }
    } while (kestrava::stepWorld(&player, nullptr));
    r.endScore = kestrava::gameState().score;
    r.endChecksum = kestrava::worldChecksum(kestrava::gameState());
    // A checksum of tick T comes before the inputs stamped T.
    std::vector<ReplayEvent> merged;
    std::size_t s = 0;
    for (const ReplayEvent& e : r.events) {
        for (; s < sums.size() && sums[s].tick <= e.tick; ++s) {
            merged.push_back(sums[s]);
        }
        merged.push_back(e);
    }
    merged.insert(merged.end(), sums.begin() + static_cast<long>(s), sums.end());
    r.events = std::move(merged);
}

bool number(const char* text, unsigned long& out) {
    char* end = nullptr;
    out = std::strtoul(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

int write(int argc, char** argv) {
    const std::string data = argv[2];
    Replay r;
    std::string reason;
    if (!kestrava::loadReplay(argv[3], r, reason)) {
        std::fprintf(stderr, "replayedit: %s: %s\n", argv[3], reason.c_str());
        return 2;
    }
    std::set<unsigned long> dropped;
    std::vector<std::uint32_t> shots;
    bool noShots = false;
    for (int i = 5; i < argc; ++i) {
        const std::string word = argv[i];
        unsigned long n = 0;
        if (word == "noshots") {
            noShots = true;
        } else if ((word == "drop" || word == "shot" || word == "end") && i + 1 < argc &&
                   number(argv[i + 1], n)) {
            ++i;
            if (word == "drop") {
                dropped.insert(n);
            } else if (word == "shot") {
                shots.push_back(static_cast<std::uint32_t>(n));
            } else {
                r.endTick = static_cast<std::uint32_t>(n);
            }
        } else {
            std::fprintf(stderr, "replayedit: cannot read '%s'\n", word.c_str());
            return 2;
        }
    }
    std::vector<ReplayEvent> kept;
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        const ReplayEvent& e = r.events[i];
        if (e.kind != ReplayInput::Checksum && e.tick <= r.endTick && !dropped.count(i) &&
            !(noShots && e.kind == ReplayInput::Screenshot)) {
            kept.push_back(e);
        }
    }
    for (const std::uint32_t t : shots) {
        const ReplayEvent shot{.tick = std::min(t, r.endTick), .kind = ReplayInput::Screenshot};
        kept.insert(std::upper_bound(
                        kept.begin(), kept.end(), shot,
                        [](const ReplayEvent& a, const ReplayEvent& b) { return a.tick < b.tick; }),
                    shot);
    }
    r.events = std::move(kept);
    seal(data, r);
    std::ofstream out(argv[4], std::ios::binary);
    const std::string bytes = kestrava::encodeReplay(r);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
        std::fprintf(stderr, "replayedit: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "list" && argc == 3) {
        Replay r;
        std::string reason;
        if (!kestrava::loadReplay(argv[2], r, reason)) {
            std::fprintf(stderr, "replayedit: %s: %s\n", argv[2], reason.c_str());
            return 2;
        }
        list(r);
        return 0;
    }
    if (verb == "write" && argc >= 5) {
        return write(argc, argv);
    }
    std::fputs("usage: replayedit list FILE\n"
               "       replayedit write DATA_DIR IN OUT [drop INDEX]... [noshots] [shot TICK]... "
               "[end TICK]\n",
               stderr);
    return 2;
}
