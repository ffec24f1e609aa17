// Small generators on the game's own sequence, its only source of chance.
// The sequence is the one the C library's rand() gives after srand(seed) on
// glibc, so every recorded game plays as it always did, but it is drawn from
// a private state: the GL driver and cairo share the process and may call
// rand() themselves, which must not move the world. Each call draws exactly
// one number, except randomInt on an empty range, which draws none. The
// draws since the last seedRandom are counted: with the seed they say exactly
// where the sequence stands, which a replay's checksum needs.
#pragma once

#include <cstdint>

namespace kestrava {

// Restarts the sequence at `seed`, and the draw count at 0.
void seedRandom(unsigned seed);
// The seed given last (0 before any) and the draws made since.
unsigned randomSeed();
std::uint64_t randomDraws();

// lo + draw mod (hi - lo), in [lo, hi - 1]; lo itself when lo >= hi.
int randomInt(int lo, int hi);
// One of -1.00, -0.99, ..., 0.99.
double randomSigned();
// One of 0.000, 0.001, ..., 0.999.
double randomFraction();

} // namespace kestrava
