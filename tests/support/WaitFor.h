// Waiting in a test for what it checks rather than for a stretch of the
// clock. A slow or busy machine only waits longer; the one limit is a hang
// guard, far beyond the slowest wait ever measured, that turns a hang into
// a failure naming it. It does not pace the looks: the step does.
#pragma once

#include <chrono>

namespace kestrava::testing {

// Ten minutes: more than ten times the slowest wait measured for any test
// (a sky decoded by the worker at the lowest priority, 75 s with both
// cores loaded by other work).
inline constexpr std::chrono::seconds kHangGuard{600};

// Runs `step` until `done` holds; false if the hang guard ran out first.
template <class Done, class Step>
[[nodiscard]] bool waitFor(Done&& done, Step&& step) {
    const auto guard = std::chrono::steady_clock::now() + kHangGuard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > guard) {
            return false;
        }
        step();
    }
    return true;
}

} // namespace kestrava::testing
