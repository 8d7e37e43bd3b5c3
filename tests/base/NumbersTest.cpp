// The shared rounding and tolerance rules.
#include "base/Numbers.h"
#include "base/RandomSource.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Base;

// Checks rounding, float comparison and random ranges at the edges of their rules: exact halves,
// values near zero and ranges of no width.
TEST(Numbers, HalvesRoundToTheEvenNeighbour) {
    const struct {
        double value;
        int expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-0.5, 0}, {5.5, 6}, {4.5, 4}, {2.4999, 2}, {-1.6, -2}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
}

TEST(Numbers, FloatToleranceIsRelativeWithAFloorNearZero) {
    EXPECT_TRUE(WithinFloatTolerance(0.25f, 0.25f));
    // The gap is 5e-7 of the value and passes; the next one, 1e-4, does not.
    EXPECT_TRUE(WithinFloatTolerance(1000000.0f, 1000000.5f));
    EXPECT_FALSE(WithinFloatTolerance(1.0f, 1.0001f));
    EXPECT_TRUE(WithinFloatTolerance(0.0f, std::numeric_limits<float>::denorm_min()));
    EXPECT_FALSE(WithinFloatTolerance(0.0f, 1e-30f));
}

TEST(RandomSource, StaysInsideItsRanges) {
    DefaultRandomSource random(42);
    for (int i = 0; i < 1000; ++i) {
        const int index = random.Index(3);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
        const float value = random.Range(-0.09f, 0.09f);
        EXPECT_GE(value, -0.09f);
        EXPECT_LE(value, 0.09f);
    }
    // With no index to choose from the result is 0, so it is not below the count here.
    EXPECT_EQ(random.Index(0), 0);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}
