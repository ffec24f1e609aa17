// The three generators over rand(), and the count of its draws. The state is
// named by seed and count rather than by glibc's own state words: that costs
// one increment a draw and does not depend on how the C library lays out its
// generator. randomInt widens to 64 bits so that a range wider than INT_MAX
// (e.g. INT_MIN..INT_MAX) cannot overflow.
#include "math/Random.h"

#include <cstdlib>

namespace kestrava {

namespace {

unsigned seed_ = 0;
std::uint64_t draws_ = 0;

int draw() {
    ++draws_;
    return std::rand();
}

} // namespace

void seedRandom(unsigned seed) {
    std::srand(seed);
    seed_ = seed;
    draws_ = 0;
}

unsigned randomSeed() {
    return seed_;
}

std::uint64_t randomDraws() {
    return draws_;
}

int randomInt(int lo, int hi) {
    if (!(lo < hi)) {
        return lo;
    }
    const long long span = static_cast<long long>(hi) - lo;
    return static_cast<int>(lo + draw() % span);
}

double randomSigned() {
    return (draw() % 200 - 100) / 100.0;
}

double randomFraction() {
    return (draw() % 1000) / 1000.0;
}

} // namespace kestrava
