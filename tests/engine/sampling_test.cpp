#include "engine/profile_calculator.h"

#include "calculator_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SampleProfile, FillsTheArraysWithTheMoveAndItsClosingSample)
{
    ProfileCalculator c;
    SetSampleValues(c);
    ASSERT_EQ(c.CalculateMode1(), 1);
    const ProfileSeries &p = c.ProfileSeries;
    const int n = p.SampleCount;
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
    const SegmentSample samples[] = {
        {0.010, 1000000, 0.010 * 1000000},
        {0.050, -1000000, NAN},
        {0.100, 0, 0},
        {0.210, -1000000, NAN},
        {0.250, 1000000, NAN},
    };
    for (const SegmentSample &s : samples) {
        SCOPED_TRACE(s.time);
        const auto i = static_cast<std::size_t>(std::lround(s.time / p.SampleStep));
        EXPECT_EQ(p.SampleJerk[i], s.jerk);
        if (!std::isnan(s.acceleration)) {
            EXPECT_DOUBLE_EQ(p.SampleAcceleration[i], s.acceleration);
        }
        if (s.time > 0.2) {
            EXPECT_LT(p.SampleAcceleration[i], 0);
        }
    }
    EXPECT_EQ(p.SampleVelocity[std::lround(0.1 / p.SampleStep)], 1000);
}

TEST(SampleProfile, OneOrNoSampleHoldsOnlyTheClosingSample)
{
    for (const int count : {0, 1}) {
        SCOPED_TRACE(count);
        ProfileCalculator c;
        c.Way = 3;
        c.ProfileSeries.TotalTime = (count + 0.5) * 0.000125;
        ASSERT_EQ(c.SampleProfile(), 1);
        const ProfileSeries &p = c.ProfileSeries;
        ASSERT_EQ(p.SampleCount, count);
        EXPECT_EQ(p.SampleDistance.size(), static_cast<std::size_t>(count) + 2);
        EXPECT_EQ(p.SampleDistance[static_cast<std::size_t>(count)], 3);
        EXPECT_EQ(p.SampleDistance[static_cast<std::size_t>(count) + 1], 0);
    }
}

TEST(SeriesArrays, ExistOnlyBetweenAllocationAndRelease)
{
    ProfileCalculator c;
    EXPECT_EQ(c.SeriesAllocated, 0);
    EXPECT_EQ(c.FreeSeries(), 0);
    EXPECT_EQ(c.ClearSeries(), 0);
    c.ProfileSeries.SampleCount = 4;
    EXPECT_EQ(c.AllocateSeries(), 1);
    EXPECT_EQ(c.ProfileSeries.SampleJerk.size(), 6u);
    c.ProfileSeries.SampleJerk[5] = 9;
    EXPECT_EQ(c.ClearSeries(), 1);
    EXPECT_EQ(c.ProfileSeries.SampleJerk[5], 0);
    EXPECT_EQ(c.FreeSeries(), 1);
    EXPECT_EQ(c.SeriesAllocated, 0);
    EXPECT_TRUE(c.ProfileSeries.SampleJerk.empty());
}

} // namespace
