#include "engine/profile_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct GridCase {
    double totalTime;
    int count;
    double step;
};

TEST(ComputeSampleGrid, DoublesTheStepUntilTheMoveFitsInto2000Samples)
{
    const GridCase cases[] = {
        {0, 0, 0.000125},           {0.0002, 1, 0.000125},
        {0.25, 2000, 0.000125},     // exactly 2000: no doubling
        {0.2632456, 1052, 0.00025}, // 2105 at 0.125 ms: one doubling
        {10.646, 1330, 0.008},      // six doublings
        {-1, 0, 0.000125},          {std::nan(""), 0, 0.000125},
    };
    for (const GridCase &c : cases) {
        SCOPED_TRACE(c.totalTime);
        const SampleGrid grid = ComputeSampleGrid(c.totalTime);
        EXPECT_EQ(grid.count, c.count);
        EXPECT_EQ(grid.step, c.step);
    }
}

// Beyond about 268000 s the first count, T * 8000, no longer fits 32 bits; the
// result must still be the smallest doubling that brings the count to 2000.
TEST(ComputeSampleGrid, LongMovesGetTheSmallestFittingStep)
{
    for (double totalTime : {268000.0, 300000.0, 1e7, 1e15, 1e300}) {
        SCOPED_TRACE(totalTime);
        const SampleGrid grid = ComputeSampleGrid(totalTime);
        EXPECT_LE(grid.count, 2000);
        EXPECT_GT(std::trunc(totalTime / (grid.step / 2)), 2000);
        EXPECT_EQ(grid.count, static_cast<int>(std::trunc(totalTime / grid.step)));
        // The step is 0.125 ms times a power of two.
        int exponent = 0;
        EXPECT_EQ(std::frexp(grid.step / 0.000125, &exponent), 0.5);
    }
}

struct WholeStepCase {
    double x;
    std::int32_t expected;
};

TEST(W, RoundsUpToTheNextWholeStepAndSaturates)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const WholeStepCase cases[] = {
        {12.0, 13},
        {12.7, 13},
        {0, 1},
        {0.49, 1},
        {-0.3, 0},
        {-1.5, -1},
        {2147483646.7, kMax},
        {2147483647.0, kMax},
        {3e9, kMax},
        {1e300, kMax},
        {-3e9, kMin},
        {-1e300, kMin},
        {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::nan(""), 0},
    };
    for (const WholeStepCase &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(W(c.x), c.expected);
    }
}

} // namespace
