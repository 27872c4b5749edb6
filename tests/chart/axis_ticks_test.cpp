#include "chart/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace {

constexpr double kRelativeTolerance = 1e-12;

struct TicksCase {
    double low;
    double high;
    int mostIntervals;
    double step;
    std::vector<double> values;
};

// Steps worked out by hand: the span over the intervals, rounded up to the
// next 1, 2 or 5 times a power of ten.
TEST(AxisTicks, RoundStepsThatCoverTheAxis)
{
    const TicksCase cases[] = {
        // 0.263246 / 6 = 0.0439: 0.05.
        {0, 0.263246, 6, 0.05, {0, 0.05, 0.1, 0.15, 0.2, 0.25}},
        // 80000 / 6 = 13333: 20000.
        {-40000, 40000, 6, 20000, {-40000, -20000, 0, 20000, 40000}},
        // 80000 / 8 = 10000 exactly.
        {-40000, 40000, 8, 10000, {-40000, -30000, -20000, -10000, 0, 10000, 20000, 30000, 40000}},
        // 2e6 / 8 = 250000: 500000.
        {-1e6, 1e6, 8, 500000, {-1e6, -500000, 0, 500000, 1e6}},
        // 200 / 4 = 50.
        {0, 200, 4, 50, {0, 50, 100, 150, 200}},
        // 2 / 2 = 1.
        {-1, 1, 2, 1, {-1, 0, 1}},
        // 0.7 / 3 = 0.233: 0.5; the ends are no multiples of it.
        {0.1, 0.8, 3, 0.5, {0.5}},
        // 1.15741e-5 / 2: 1e-5.
        {0, 1.15741e-5, 2, 1e-5, {0, 1e-5}},
    };
    for (const TicksCase &c : cases) {
        std::ostringstream name;
        name << c.low << " to " << c.high << " in " << c.mostIntervals;
        SCOPED_TRACE(name.str());
        const AxisTicks ticks = ComputeAxisTicks(c.low, c.high, c.mostIntervals);
        EXPECT_NEAR(ticks.step, c.step, c.step * kRelativeTolerance);
        ASSERT_EQ(ticks.values.size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(ticks.values[i], c.values[i], c.step * kRelativeTolerance);
    }
}

TEST(AxisTicks, AxesWithoutSpanOrWithoutNumbers)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double largest = std::numeric_limits<double>::max();
    // No span: the one tick, and a zero is never written "-0".
    for (const double end : {0.0, -0.0, 3.5}) {
        const AxisTicks ticks = ComputeAxisTicks(end, end, 8);
        ASSERT_EQ(ticks.values.size(), 1u);
        EXPECT_EQ(ticks.values[0], end);
        EXPECT_FALSE(std::signbit(ticks.values[0]) && end == 0);
    }
    // A span that gives no step: the smallest double halved is 0.
    EXPECT_EQ(ComputeAxisTicks(0, std::numeric_limits<double>::denorm_min(), 8).values,
              std::vector<double>{0});
    // Nothing to label.
    EXPECT_TRUE(ComputeAxisTicks(nan, 1, 4).values.empty());
    EXPECT_TRUE(ComputeAxisTicks(0, infinity, 4).values.empty());
    EXPECT_TRUE(ComputeAxisTicks(1, 0, 4).values.empty());
    EXPECT_TRUE(ComputeAxisTicks(0, 1, 0).values.empty());
    EXPECT_TRUE(ComputeAxisTicks(-largest, largest, 1).values.empty());
    // The widest axes of the chart: a curve stretched to 1e308.
    const AxisTicks wide = ComputeAxisTicks(-1e308, 1e308, 8);
    EXPECT_EQ(wide.step, 5e307);
    ASSERT_GE(wide.values.size(), 3u);
    for (const double value : wide.values)
        EXPECT_TRUE(std::isfinite(value) && value >= -1e308 && value <= 1e308) << value;
}

// Whatever the axis: round steps, no more than asked, none finer possible,
// every tick a multiple inside the axis and every multiple inside a tick.
TEST(AxisTicks, RandomAxesGetTheFinestRoundStepThatFits)
{
    std::mt19937_64 random(25);
    std::uniform_real_distribution<double> exponent(-8, 12);
    std::uniform_real_distribution<double> share(-1, 1);
    std::uniform_int_distribution<int> intervals(1, 12);
    for (int run = 0; run < 2000; ++run) {
        const double magnitude = std::pow(10.0, exponent(random));
        double low = share(random) * magnitude;
        double high = share(random) * magnitude;
        if (low > high)
            std::swap(low, high);
        const int most = intervals(random);
        std::ostringstream name;
        name.precision(17);
        name << low << " to " << high << " in " << most;
        SCOPED_TRACE(name.str());
        const AxisTicks ticks = ComputeAxisTicks(low, high, most);
        if (low == high)
            continue;
        const double mantissa = ticks.step / std::pow(10.0, std::floor(std::log10(ticks.step)));
        const bool round = std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                           std::fabs(mantissa - 5) < 1e-9 || std::fabs(mantissa - 10) < 1e-9;
        EXPECT_TRUE(round) << ticks.step;
        const double span = high - low;
        EXPECT_GE(ticks.step * most, span * (1 - 1e-12));
        // The next finer round step would need more intervals.
        const double finer = ticks.step / (std::fabs(mantissa - 5) < 1e-9 ? 2.5 : 2);
        EXPECT_LT(finer * most, span);
        const double slack = ticks.step * 1e-9;
        for (std::size_t i = 0; i < ticks.values.size(); ++i) {
            EXPECT_GE(ticks.values[i], low - slack);
            EXPECT_LE(ticks.values[i], high + slack);
            if (i > 0) {
                EXPECT_NEAR(ticks.values[i] - ticks.values[i - 1], ticks.step, slack);
            }
        }
        EXPECT_LE(static_cast<int>(ticks.values.size()), most + 1);
        if (!ticks.values.empty()) {
            EXPECT_LT(ticks.values.front() - ticks.step, low + slack);
            EXPECT_GT(ticks.values.back() + ticks.step, high - slack);
        }
    }
}

} // namespace
