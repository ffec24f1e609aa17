// The generators against a parallel rand() sequence from the same seed, which
// every recorded game was made with: each call must map exactly one draw (none
// for an empty integer range), the ranges must exclude their upper bounds, and
// rand() called by anyone else in the process must not move the game's draws.
#include "math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace kestrava {
namespace {

constexpr unsigned kSeed = 12345;
constexpr int kDraws = 20000;

std::vector<int> referenceDraws(int count) {
    std::srand(kSeed);
    std::vector<int> draws(static_cast<std::size_t>(count));
    for (int& d : draws) {
        d = std::rand();
    }
    return draws;
}

struct RangeCase {
    const char* name;
    int lo;
    int hi;
};

class RandomIntTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomIntTest, MapsOneDrawIntoTheHalfOpenRange) {
    const auto [name, lo, hi] = GetParam();
    const std::vector<int> reference = referenceDraws(kDraws + 1);
    seedRandom(kSeed);
    int least = INT_MAX;
    int most = INT_MIN;
    for (int i = 0; i < kDraws; ++i) {
        const int value = randomInt(lo, hi);
        const long long expected =
            lo + reference[static_cast<std::size_t>(i)] % (static_cast<long long>(hi) - lo);
        ASSERT_EQ(value, expected) << "call " << i;
        least = std::min(least, value);
        most = std::max(most, value);
    }
    EXPECT_EQ(randomInt(0, INT_MAX), reference.back() % INT_MAX) << "one draw per call";
    if (static_cast<long long>(hi) - lo <= 1000) {
        EXPECT_EQ(least, lo);
        EXPECT_EQ(most, hi - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Random, RandomIntTest,
    ::testing::Values(RangeCase{"SpawnDepth", 100, 150}, RangeCase{"SpawnSideways", -20, 20},
                      RangeCase{"SingleValue", 0, 1}, RangeCase{"WholeIntRange", INT_MIN, INT_MAX}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(RandomTest, EmptyRangeReturnsLowWithoutDrawing) {
    const std::vector<int> reference = referenceDraws(1);
    seedRandom(kSeed);
    EXPECT_EQ(randomInt(5, 5), 5);
    EXPECT_EQ(randomInt(7, 3), 7);
    EXPECT_EQ(randomInt(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(randomInt(-1, -1), -1);
    EXPECT_EQ(randomInt(0, INT_MAX), reference[0] % INT_MAX);
}

TEST(RandomTest, SignedAndFractionStepThroughTheirGrids) {
    const std::vector<int> reference = referenceDraws(2 * kDraws + 1);
    seedRandom(kSeed);
    std::vector<double> signedValues;
    std::vector<double> fractions;
    for (int i = 0; i < kDraws; ++i) {
        signedValues.push_back(randomSigned());
        fractions.push_back(randomFraction());
    }
    EXPECT_EQ(randomInt(0, INT_MAX), reference.back() % INT_MAX) << "one draw per call";
    for (int i = 0; i < kDraws; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ASSERT_EQ(signedValues[k], (reference[2 * k] % 200 - 100) / 100.0) << "call " << i;
        ASSERT_EQ(fractions[k], (reference[2 * k + 1] % 1000) / 1000.0) << "call " << i;
    }
    std::sort(signedValues.begin(), signedValues.end());
    std::sort(fractions.begin(), fractions.end());
    EXPECT_EQ(signedValues.front(), -1.0);
    EXPECT_EQ(signedValues.back(), 0.99);
    EXPECT_TRUE(std::binary_search(signedValues.begin(), signedValues.end(), 0.0));
    EXPECT_EQ(fractions.front(), 0.0);
    EXPECT_EQ(fractions.back(), 0.999);
}

TEST(RandomTest, FollowsRandForEverySeedWhateverElseCallsRand) {
    // 0 is the seed glibc turns into 1; the largest wraps in its arithmetic.
    for (const unsigned seed : {0u, 1u, 7u, kSeed, 4294967295u}) {
        std::srand(seed);
        std::vector<int> reference(1000);
        for (int& d : reference) {
            d = std::rand();
        }
        seedRandom(seed);
        std::srand(seed + 1);
        for (std::size_t i = 0; i < reference.size(); ++i) {
            (void)std::rand(); // a driver or cairo drawing between two ticks
            ASSERT_EQ(randomInt(0, INT_MAX), reference[i] % INT_MAX)
                << "seed " << seed << ", draw " << i;
        }
        EXPECT_EQ(randomSeed(), seed);
        EXPECT_EQ(randomDraws(), reference.size());
    }
}

} // namespace
} // namespace kestrava
