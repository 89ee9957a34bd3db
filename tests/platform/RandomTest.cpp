/*
 * Pins the exact numbers the seeded generator gives and checks the limits of its range functions.
 * The generator is reached through static functions that share one state, so each test seeds it
 * before drawing and does not depend on what ran earlier.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace tressel {
namespace {

// Reseeds on each call, so two calls with equal arguments start from the same state.
std::vector<int> draw(std::uint64_t seed, int n) {
    Random::seed(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::rangeInclusive(0, 99));
    return out;
}

TEST(Random, SameSeedSameNumbersPinnedAcrossCompilers) {
    EXPECT_EQ(draw(7, 8), draw(7, 8));
    EXPECT_NE(draw(7, 8), draw(8, 8));
    // Known outputs: a change here changes every seeded run.
    Random::seed(42);
    EXPECT_EQ(Random::next(), 1898997482u);
    EXPECT_EQ(Random::next(), 1014631766u);
    EXPECT_EQ(draw(1, 6), (std::vector<int>{99, 9, 90, 85, 25, 87}));
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random::seed(3);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::rangeInclusive(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        // With five possible values and 2000 draws, an end that never appears means a wrong bound,
        // not bad luck.
        sawLo |= v == -2;
        sawHi |= v == 2;
        const int e = Random::range(0, 3);
        ASSERT_GE(e, 0);
        ASSERT_LT(e, 3);
        const float f = Random::value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLo && sawHi) << "both ends of an inclusive range occur";
    EXPECT_EQ(Random::range(5, 5), 5) << "an empty range gives its lower end";
    EXPECT_EQ(Random::rangeInclusive(4, 1), 4);
}

} // namespace
} // namespace tressel
