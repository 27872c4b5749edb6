/*
 * Checks the sampled series of a profile: the layout of its arrays, the values in each of the
 * seven segments and the life of the arrays. SampleProfile reads the total time, segment ends,
 * jerks, peak velocity and distance from the calculator, so tests can either let CalculateMode1
 * set them or write them directly. ExpectedSeries works out the same series a second time, and the
 * comparison is made bit by bit, on random segment tables as well as on calculated moves. A change
 * to the order of the arithmetic in the sampling can therefore fail here even when the values look
 * the same.
 */
#include "engine/profile_calculator.h"

#include "calculator_fixture.h"
#include "engine/profile_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(SampleProfile, FillsTheArraysWithTheMoveAndItsClosingSample)
{
    ProfileCalculator c;
    SetSampleValues(c);
    ASSERT_EQ(c.CalculateMode1(), 1);
    const ProfileSeries &p = c.ProfileSeries;
    const int n = p.SampleCount;
    // Index 0 is the start at rest, 1 to n - 1 are the computed samples, n is the closing sample,
    // and one more entry stays zero.
    const auto size = static_cast<std::size_t>(n) + 2;
    for (const auto *array : {&p.SampleTime, &p.SampleJerk, &p.SampleAcceleration,
                              &p.SampleVelocity, &p.SampleDistance}) {
        ASSERT_EQ(array->size(), size);
        EXPECT_EQ(array->front(), 0);
        EXPECT_EQ(array->back(), 0);
    }
    EXPECT_EQ(p.SampleTime[n], p.TotalTime);
    EXPECT_EQ(p.SampleJerk[n], 0);
    EXPECT_EQ(p.SampleAcceleration[n], 0);
    EXPECT_EQ(p.SampleVelocity[n], 0);
    EXPECT_EQ(p.SampleDistance[n], c.Way);
    for (int i = 1; i < n; ++i) {
        SCOPED_TRACE(i);
        // The exact comparison requires the time to be index times step; adding up the step would
        // collect rounding errors.
        ASSERT_EQ(p.SampleTime[i], i * p.SampleStep);
        ASSERT_GE(p.SampleVelocity[i], 0);
        ASSERT_LE(p.SampleVelocity[i], p.PeakVelocity);
        ASSERT_GE(p.SampleDistance[i], p.SampleDistance[i - 1]);
    }
    // The rectangle rule lands close to the distance before the closing sample.
    EXPECT_NEAR(p.SampleDistance[n - 1], c.Way, 0.01 * c.Way);
}

struct SegmentSample {
    double time;
    double jerk;
    double acceleration; // NAN: not checked
};

// Sample values: ta = td = 63.2 ms, constant velocity up to 200 ms.
TEST(SampleProfile, EachSegmentHasItsJerkAndAcceleration)
{
    ProfileCalculator c;
    SetSampleValues(c);
    ASSERT_EQ(c.CalculateMode1(), 1);
    const ProfileSeries &p = c.ProfileSeries;
    // The segments end at about 31.6, 31.6, 63.2, 200, 231.6, 231.6 and 263.2 ms. The five times
    // thus fall into segments 0, 2, 3, 4 and 6; segments 1 and 5 are empty in this move.
    const SegmentSample samples[] = {
        {0.010, 1000000, 0.010 * 1000000},
        {0.050, -1000000, NAN},
        {0.100, 0, 0},
        {0.210, -1000000, NAN},
        {0.250, 1000000, NAN},
    };
    for (const SegmentSample &s : samples) {
        SCOPED_TRACE(s.time);
        // Rounding is needed because a quotient such as 0.210 / 0.00025 may come out just below
        // the whole number, and a cast alone would then pick the sample before.
        const auto i = static_cast<std::size_t>(std::lround(s.time / p.SampleStep));
        EXPECT_EQ(p.SampleJerk[i], s.jerk);
        if (!std::isnan(s.acceleration)) {
            EXPECT_DOUBLE_EQ(p.SampleAcceleration[i], s.acceleration);
        }
        // Past 200 ms the move slows down, so the acceleration is negative even where the jerk is
        // already positive again.
        if (s.time > 0.2) {
            EXPECT_LT(p.SampleAcceleration[i], 0);
        }
    }
    // Equality holds because the constant segment takes the peak velocity itself and not the sum
    // built up over the ramp.
    EXPECT_EQ(p.SampleVelocity[std::lround(0.1 / p.SampleStep)], 1000);
}

TEST(SampleProfile, OneOrNoSampleHoldsOnlyTheClosingSample)
{
    for (const int count : {0, 1}) {
        SCOPED_TRACE(count);
        ProfileCalculator c;
        c.Way = 3;
        // Half a step beyond the count makes the division truncate to exactly 0 or 1 samples, away
        // from any rounding at a step boundary.
        c.ProfileSeries.TotalTime = (count + 0.5) * 0.000125;
        ASSERT_EQ(c.SampleProfile(), 1);
        const ProfileSeries &p = c.ProfileSeries;
        ASSERT_EQ(p.SampleCount, count);
        EXPECT_EQ(p.SampleDistance.size(), static_cast<std::size_t>(count) + 2);
        // With a count of 0 the closing sample falls on index 0, so the distance stands where the
        // start at rest would otherwise be.
        EXPECT_EQ(p.SampleDistance[static_cast<std::size_t>(count)], 3);
        EXPECT_EQ(p.SampleDistance[static_cast<std::size_t>(count) + 1], 0);
    }
}

// The sampling rules sample by sample in a form of their own: a sample belongs
// to the last of the seven segments whose interval, open below and closed
// above, holds its time, or to none and stays at rest. Every value is the
// same expression in the same order as the rules give it.
struct Series {
    std::vector<double> time, jerk, acceleration, velocity, distance;
};

// Samples are worked out in order, since velocity and distance build on the entry before. The
// factors of -1.0 and the order of the products are part of the expected result: changing them can
// alter the last bit or the sign of a zero.
Series ExpectedSeries(const ProfileCalculator &c)
{
    const ProfileSeries &p = c.ProfileSeries;
    const auto n = static_cast<std::size_t>(p.SampleCount);
    const double step = p.SampleStep;
    const double *s = c.SegmentEnd;
    const double JA = c.AccJerk;
    const double JD = c.DecJerk;
    Series e{std::vector<double>(n + 2), std::vector<double>(n + 2), std::vector<double>(n + 2),
             std::vector<double>(n + 2), std::vector<double>(n + 2)};
    for (std::size_t i = 1; i < n; ++i) {
        const double t = static_cast<int>(i) * step;
        int segment = -1;
        // Searching downwards finds the last matching segment, which matters when the ends are out
        // of order. An interval with equal ends matches nothing, and neither does one bounded by a
        // NaN, as its comparisons are false.
        for (int k = 6; k >= 0 && segment < 0; --k) {
            const double lower = k == 0 ? -HUGE_VAL : s[k - 1];
            if (lower < t && t <= s[k])
                segment = k;
        }
        double jerk = 0;
        double acceleration = 0;
        // Segment 3 and a sample without a segment have no case here and keep zero jerk and
        // acceleration.
        switch (segment) {
        case 0:
            jerk = JA;
            acceleration = t * JA;
            break;
        case 1: acceleration = JA * s[0]; break;
        case 2:
            jerk = JA * -1.0;
            // Counting back from the segment's end lets the acceleration reach zero exactly there.
            acceleration = (s[2] - t) * JA;
            break;
        case 4:
            jerk = JD * -1.0;
            acceleration = (t - s[3]) * JD * -1.0;
            break;
        case 5: acceleration = (s[4] - s[3]) * JD * -1.0; break;
        case 6:
            jerk = JD;
            // The ramp out starts from the decceleration built up during segment 4 and takes it
            // back at the rate JD.
            acceleration = (t - s[5]) * JD + (s[4] - s[3]) * JD * -1.0;
            break;
        }
        double velocity = 0;
        if (segment == 3)
            velocity = p.PeakVelocity;
        else if (segment >= 0)
            velocity = acceleration * step + e.velocity[i - 1];
        // Summing in steps can overshoot slightly below zero at the end of the move. A NaN passes
        // this test unchanged and carries on into the later samples.
        if (velocity < 0)
            velocity = 0;
        e.time[i] = t;
        e.jerk[i] = jerk;
        e.acceleration[i] = acceleration;
        e.velocity[i] = velocity;
        // The distance uses the velocity just computed, not the one before it, and adds it as a
        // rectangle of one step.
        e.distance[i] = step * velocity + e.distance[i - 1];
    }
    // The closing entry is set and not summed; its jerk, acceleration and velocity stay at the
    // zeros the vectors were created with. With n = 0 this writes index 0, which exists because
    // the size is n + 2.
    e.time[n] = p.TotalTime;
    e.distance[n] = c.Way;
    return e;
}

// Bit for bit, so that the sign of zero counts too. A NaN is any NaN: which
// of two NaN operands an addition passes on is the compiler's choice of
// operand order, and arithmetic leaves a NaN's sign open.
bool SameBits(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameBits(const std::vector<double> &actual, const std::vector<double> &expected,
                    const char *name)
{
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_TRUE(SameBits(actual[i], expected[i]))
            << name << "[" << i << "]: " << actual[i] << " instead of " << expected[i];
    }
}

// A mismatch ends only the comparison of its own array, so the other four are still checked and
// reported.
void ExpectSeriesOfTheRules(const ProfileCalculator &c)
{
    const Series e = ExpectedSeries(c);
    const ProfileSeries &p = c.ProfileSeries;
    ExpectSameBits(p.SampleTime, e.time, "time");
    ExpectSameBits(p.SampleJerk, e.jerk, "jerk");
    ExpectSameBits(p.SampleAcceleration, e.acceleration, "acceleration");
    ExpectSameBits(p.SampleVelocity, e.velocity, "velocity");
    ExpectSameBits(p.SampleDistance, e.distance, "distance");
}

std::string DescribeSegments(const ProfileCalculator &c)
{
    std::ostringstream text;
    // Seventeen significant digits are enough to get the same double back, so a failing case can
    // be rebuilt from the message.
    text.precision(17);
    text << "TotalTime=" << c.ProfileSeries.TotalTime << " ends=";
    for (double end : c.SegmentEnd)
        text << end << ",";
    text << " AccJerk=" << c.AccJerk << " DecJerk=" << c.DecJerk
         << " PeakVelocity=" << c.ProfileSeries.PeakVelocity << " Way=" << c.Way;
    return text.str();
}

// Segment ends as a calculation leaves them and as it never would: on sample
// times, empty, out of order, not a number, short of the move's end; jerks of
// either sign, strong enough to drive the velocity below zero.
void RandomSegments(std::mt19937_64 &random, ProfileCalculator &c)
{
    std::uniform_real_distribution<double> unit(0, 1);
    const auto chance = [&](double p) { return unit(random) < p; };
    ProfileSeries &p = c.ProfileSeries;
    // Most times lie below 0.26 s, around the 0.25 s at which 2000 samples of the smallest step
    // are used up; the others go up to 5 s and need larger steps.
    p.TotalTime = chance(0.8) ? unit(random) * 0.26 : unit(random) * 5;
    const double step = ComputeSampleGrid(p.TotalTime).step;
    std::vector<double> ends(7);
    for (double &end : ends) {
        end = unit(random) * p.TotalTime * (chance(0.2) ? 0.9 : 1.0);
        // An end moved onto a sample time tests the closed upper bound: that sample still belongs
        // to the segment ending there.
        if (chance(0.3))
            end = std::floor(end / step) * step;
    }
    if (chance(0.8))
        std::sort(ends.begin(), ends.end());
    // Copying one end over another gives empty segments or breaks the order again.
    if (chance(0.2))
        ends[random() % 6 + 1] = ends[random() % 7];
    // The NaN may only be put in after the sort, because std::sort needs a consistent order and a
    // NaN does not give one.
    if (chance(0.05))
        ends[random() % 7] = std::nan("");
    std::copy(ends.begin(), ends.end(), c.SegmentEnd);
    const auto jerk = [&] { return std::pow(10.0, unit(random) * 9) * (chance(0.1) ? -1 : 1); };
    c.AccJerk = jerk();
    c.DecJerk = chance(0.3) ? c.AccJerk * 3 : jerk();
    // The range of -100 to 900 includes negative peaks, which the sampling has to raise to zero.
    p.PeakVelocity = (unit(random) - 0.1) * 1000;
    c.Way = unit(random) * 100;
}

TEST(SampleProfile, GivesTheRulesValuesBitForBit)
{
    std::mt19937_64 random(5);
    // One calculator serves all rounds, so values left over from a longer or different profile
    // would show up as a mismatch.
    ProfileCalculator c;
    for (int i = 0; i < 400; ++i) {
        RandomSegments(random, c);
        SCOPED_TRACE(DescribeSegments(c));
        ASSERT_EQ(c.SampleProfile(), 1);
        ExpectSeriesOfTheRules(c);
    }
    // Calculated moves, over the sizes of profile there are.
    std::uniform_real_distribution<double> exponent(-1, 3);
    for (int i = 0; i < 100; ++i) {
        // The sample values replace the random jerks of the first loop, which CalculateMode1 would
        // otherwise take as its inputs.
        SetSampleValues(c);
        // Distances run from 0.1 to 1000 units. The ramps need 63.2 units to reach the velocity,
        // so moves with and without a constant phase both occur.
        c.Way = std::pow(10.0, exponent(random));
        SCOPED_TRACE(DescribeSegments(c));
        ASSERT_EQ(c.CalculateMode1(), 1);
        ExpectSeriesOfTheRules(c);
    }
}

TEST(SeriesArrays, ExistOnlyBetweenAllocationAndRelease)
{
    ProfileCalculator c;
    EXPECT_EQ(c.SeriesAllocated, 0);
    // Without arrays, releasing and clearing report 0 and do nothing, so neither needs a check
    // beforehand.
    EXPECT_EQ(c.FreeSeries(), 0);
    EXPECT_EQ(c.ClearSeries(), 0);
    // AllocateSeries takes its size from SampleCount, which must be set first: 4 samples give 6
    // entries.
    c.ProfileSeries.SampleCount = 4;
    EXPECT_EQ(c.AllocateSeries(), 1);
    EXPECT_EQ(c.ProfileSeries.SampleJerk.size(), 6u);
    c.ProfileSeries.SampleJerk[5] = 9;
    // Clearing sets the values to zero but keeps the arrays, whereas releasing empties them and
    // resets SeriesAllocated.
    EXPECT_EQ(c.ClearSeries(), 1);
    EXPECT_EQ(c.ProfileSeries.SampleJerk[5], 0);
    EXPECT_EQ(c.FreeSeries(), 1);
    EXPECT_EQ(c.SeriesAllocated, 0);
    EXPECT_TRUE(c.ProfileSeries.SampleJerk.empty());
}

} // namespace
