// Small generators on the C library's rand() sequence, the game's only source
// of chance. Each call draws exactly one number, except randomInt on an empty
// range, which draws none. The draws since the last seedRandom are counted:
// with the seed they say exactly where the sequence stands, which a replay's
// checksum needs. Not reproducible across C libraries.
#pragma once

#include <cstdint>

namespace kestrava {

// srand(seed), and the draw count back to 0.
void seedRandom(unsigned seed);
// The seed given last (0 before any) and the draws made since.
unsigned randomSeed();
std::uint64_t randomDraws();

// lo + rand() mod (hi - lo), in [lo, hi - 1]; lo itself when lo >= hi.
int randomInt(int lo, int hi);
// One of -1.00, -0.99, ..., 0.99.
double randomSigned();
// One of 0.000, 0.001, ..., 0.999.
double randomFraction();

} // namespace kestrava
