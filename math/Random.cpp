// The three generators over a private glibc random_r state, and the count of
// its draws. A 128-byte state is what rand() itself uses (the additive
// feedback generator of degree 31), so initstate_r on it gives rand()'s exact
// sequence for the same seed. The state is named by seed and count rather
// than by the state words: that costs one increment a draw and keeps the
// checksum free of how the C library lays out its generator. randomInt widens
// to 64 bits so that a range wider than INT_MAX (e.g. INT_MIN..INT_MAX)
// cannot overflow.
#include "math/Random.h"

#include <array>
#include <cstdlib>

namespace kestrava {

namespace {

// rand()'s own state size; another size picks another generator.
constexpr std::size_t kStateBytes = 128;

struct Sequence {
    std::array<char, kStateBytes> words{};
    random_data data{};

    Sequence() { restart(1); }

    void restart(unsigned seed) {
        data = random_data{};
        initstate_r(seed, words.data(), words.size(), &data);
    }

    int next() {
        std::int32_t value = 0;
        random_r(&data, &value);
        return static_cast<int>(value);
    }
};

Sequence sequence_;
unsigned seed_ = 0;
std::uint64_t draws_ = 0;

int draw() {
    ++draws_;
    return sequence_.next();
}

} // namespace

void seedRandom(unsigned seed) {
    sequence_.restart(seed);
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
