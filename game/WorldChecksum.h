// One 64-bit sum of everything the world's future depends on: the ship's
// angles, every enemy, missile and blast, the score, the counters, the held
// keys and pause flags, the spawn rate and where the random sequence stands.
// The view (turn, zoom) and the pointer are left out: they change frames, not
// the game, and a replay's watcher may move them. A replay stores these sums
// to find the first tick where a game went another way.
#pragma once

#include <cstdint>

namespace kestrava {

struct GameState;

std::uint64_t worldChecksum(const GameState& s);

} // namespace kestrava
