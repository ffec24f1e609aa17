// A real OpenGL 2.1 compatibility context for tests, made current on the
// calling thread. Tests inherit GlTest; the context is created once per test
// binary and lives until the process ends. It does not draw or read anything.
#pragma once

#include <gtest/gtest.h>

namespace kestrava::testing {

// Creates the shared context on first use. Returns false (with a reason in
// `why`) when no display is reachable, e.g. when a test runs outside Xvfb.
bool ensureGlContext(std::string& why);

class GlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(ensureGlContext(why)) << why;
    }
};

} // namespace kestrava::testing
