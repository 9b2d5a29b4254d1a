/*
 * Checks that Random::randInt keeps to its half-open range, spreads evenly, copes with empty
 * ranges and replays by seed.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>

namespace tess {
namespace {

TEST(RandomTest, RandIntStaysInHalfOpenRangeAndCoversIt) {
    Random random(42);
    std::array<int, 5> seen{};
    for (int i = 0; i < 5000; ++i) {
        const int v = random.randInt(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts -2..2 to slots 0..4; the asserts above keep the index in bounds.
        ++seen[v + 2];
    }
    for (int count : seen) EXPECT_GT(count, 800);  // roughly uniform, 1000 expected
}

TEST(RandomTest, EmptyOrReversedRangeYieldsLowerBound) {
    Random random(1);
    EXPECT_EQ(random.randInt(7, 7), 7);
    EXPECT_EQ(random.randInt(0, 0), 0);
    EXPECT_EQ(random.randInt(5, 2), 5);
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.randInt(0, 1000);
        EXPECT_EQ(x, b.randInt(0, 1000));
        differs |= x != c.randInt(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, FullIntRangeDoesNotOverflow) {
    Random random(3);
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 - 1, too wide for a signed 32-bit int, so plain upper minus lower would
        // overflow.
        const int v = random.randInt(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

}  // namespace
}  // namespace tess
