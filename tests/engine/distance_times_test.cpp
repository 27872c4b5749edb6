#include "engine/distance_times.h"

#include "calculator_fixture.h"
#include "engine/exact_profile.h"
#include "engine/profile_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr int kMoves = 200;
constexpr int kTimesPerMove = 50;

// The time a distance is first reached: the move has travelled it then, and
// not yet a moment before.
TEST(DistanceTimes, GiveTheFirstTimeTheMoveHasTravelledADistance)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> fraction(0, 1);
    for (int move = 0; move < kMoves;) {
        ProfileCalculator c;
        SetRandomMode1Inputs(random, c);
        if (c.CalculateMode1() != 1)
            continue;
        ++move;
        SCOPED_TRACE(DescribeMode1(c));
        const ExactProfile exact(c);
        const DistanceTimes times(exact, c.Way);
        for (int i = 0; i < kTimesPerMove; ++i) {
            const double t = exact.TotalTime() * fraction(random);
            const double distance = exact.At(t).distance;
            const double found = times.TimeAt(distance);
            ASSERT_TRUE(std::isfinite(found)) << "t " << t;
            // A move whose peak was bisected may pass where it comes to rest
            // by a rounding; from there on the answer is the total time.
            if (distance >= exact.EndDistance()) {
                EXPECT_EQ(found, exact.TotalTime());
                continue;
            }
            if (distance <= 0) {
                EXPECT_EQ(found, 0);
                continue;
            }
            // A rounding of the segment's cubic, against At's own.
            const double slack = 1e-13 * std::max(distance, 1.0);
            EXPECT_GE(exact.At(found).distance, distance - slack) << "t " << t;
            const double before = std::nextafter(found, -INFINITY);
            EXPECT_LT(exact.At(before).distance, distance + slack) << "t " << t;
            // While the move moves, that is the time the distance came from.
            if (exact.At(t).velocity > 0) {
                EXPECT_NEAR(found, t, 1e-9 * exact.TotalTime() + 1e-12) << "t " << t;
            }
        }
    }
}

TEST(DistanceTimes, AtRestBeforeAndAfterTheMove)
{
    ProfileCalculator c;
    SetSampleValues(c);
    ASSERT_EQ(c.CalculateMode1(), 1);
    const ExactProfile exact(c);
    const double end = exact.EndDistance();
    const struct {
        const char *name;
        double arrival;
        double distance;
        double time;
    } cases[] = {
        {"a distance of 0", c.Way, 0, 0},
        {"before the start", c.Way, -5, 0},
        {"where the move ends", c.Way, end, exact.TotalTime()},
        {"between the end and the distance asked for", end + 1e-6, end + 5e-7, exact.TotalTime()},
        {"beyond both", end, end + 1e-6, NAN},
        {"not a number", c.Way, NAN, NAN},
        {"infinitely far", c.Way, INFINITY, NAN},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const double found = DistanceTimes(exact, test.arrival).TimeAt(test.distance);
        if (std::isnan(test.time))
            EXPECT_TRUE(std::isnan(found)) << found;
        else
            EXPECT_EQ(found, test.time);
    }
    // The array form gives the same, entry by entry.
    const double distances[] = {-1, 100, end, end * 2};
    double found[4] = {};
    DistanceTimes(exact, c.Way).Evaluate(distances, 4, found);
    for (int i = 0; i < 4; ++i) {
        const double one = DistanceTimes(exact, c.Way).TimeAt(distances[i]);
        EXPECT_TRUE(found[i] == one || (std::isnan(found[i]) && std::isnan(one))) << i;
    }
}

} // namespace
