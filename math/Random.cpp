// The three generators over rand(). randomInt widens to 64 bits so that a
// range wider than INT_MAX (e.g. INT_MIN..INT_MAX) cannot overflow.
#include "math/Random.h"

#include <cstdlib>

namespace kestrava {

int randomInt(int lo, int hi) {
    if (!(lo < hi)) {
        return lo;
    }
    const long long span = static_cast<long long>(hi) - lo;
    return static_cast<int>(lo + std::rand() % span);
}

double randomSigned() {
    return (std::rand() % 200 - 100) / 100.0;
}

double randomFraction() {
    return (std::rand() % 1000) / 1000.0;
}

} // namespace kestrava
