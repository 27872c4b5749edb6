/*
 * Runs the Mode 1 calculation on hand-computed moves and checks the phase times, peaks, segment
 * ends and refusals it leaves in the calculator. Each test loads the sample values, overrides the
 * inputs it needs, calls CalculateMode1 and then reads the flags on the calculator and the figures
 * in its ProfileSeries. The moves cover the ways a profile can turn out: velocity reached or not,
 * and acceleration triangular or held at its limit. Inputs must be set before the call, because
 * the results are only worked out there.
 */
#include "engine/profile_calculator.h"

#include "calculator_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTimeTolerance = 1e-9;

// With V = 1000 and J = 10^6 the peak acceleration is sqrt(V * J) = 31623 units/s² and each ramp
// lasts 63.2 ms. The move takes 263.2 ms, which is 2105 steps of 0.125 ms, so the step doubles
// once and leaves 1052 samples.
TEST(CalculateMode1, SampleValuesGiveTriangularPhasesAndAConstantVelocity)
{
    ProfileCalculator c;
    SetSampleValues(c);
    ASSERT_EQ(c.CalculateMode1(), 1);
    const ProfileSeries &p = c.ProfileSeries;
    const double ramp = 2 * std::sqrt(0.001); // 2 * sqrt(V / J)
    EXPECT_EQ(c.CalcOk, 1);
    EXPECT_EQ(c.AccHasConstPhase, 0);
    EXPECT_EQ(c.DecHasConstPhase, 0);
    EXPECT_EQ(c.HasConstVelocity, 1);
    EXPECT_NEAR(p.AccTime, ramp, kTimeTolerance);
    EXPECT_NEAR(p.DecTime, ramp, kTimeTolerance);
    // T = S / V + (ta + td) / 2 for a move that reaches V.
    EXPECT_NEAR(p.TotalTime, 0.2 + ramp, kTimeTolerance);
    EXPECT_NEAR(p.ConstTime, 0.2 - ramp, kTimeTolerance);
    EXPECT_EQ(p.PeakVelocity, 1000);
    EXPECT_NEAR(p.PeakAcceleration, std::sqrt(1000.0 * 1000000), 1e-6);
    EXPECT_NEAR(p.PeakDecceleration, std::sqrt(1000.0 * 1000000), 1e-6);
    EXPECT_EQ(p.SampleStep, 0.00025);
    EXPECT_EQ(p.SampleCount, 1052);
    // Equal ends make the constant acceleration segment empty; this is how a triangular phase
    // shows in the segment table.
    EXPECT_EQ(c.SegmentEnd[0], c.SegmentEnd[1]);
    EXPECT_EQ(c.SegmentEnd[2], p.AccTime);
    EXPECT_EQ(c.SegmentEnd[6], p.TotalTime);
}

TEST(CalculateMode1, LowJerkGivesTrapezoidalAccelerationAtItsLimit)
{
    ProfileCalculator c;
    SetSampleValues(c);
    c.Acceleration = 10000; // a full ramp gains 10000² / 10^6 = 100 < 1000 units/s
    c.Way = 1000;
    ASSERT_EQ(c.CalculateMode1(), 1);
    EXPECT_EQ(c.AccHasConstPhase, 1);
    EXPECT_EQ(c.DecHasConstPhase, 0);
    EXPECT_DOUBLE_EQ(c.ProfileSeries.PeakAcceleration, 10000);
    // The ramp takes V / A + A / J = 0.1 + 0.01 s. The jerk phase ends after A / J = 0.01 s and
    // the constant phase at V / A = 0.1 s. Decceleration keeps its sample limit and stays
    // triangular.
    EXPECT_NEAR(c.ProfileSeries.AccTime, 1000.0 / 10000 + 10000.0 / 1000000, kTimeTolerance);
    EXPECT_NEAR(c.SegmentEnd[0], 0.01, kTimeTolerance);
    EXPECT_NEAR(c.SegmentEnd[1], 0.1, kTimeTolerance);
}

TEST(CalculateMode1, RampVelocityEqualToTheVelocityCountsAsTriangular)
{
    ProfileCalculator c;
    SetSampleValues(c);
    c.Acceleration = 1000;
    c.AccJerk = 1000; // gains exactly 1000 units/s, the velocity
    // The ramp alone lasts 2 s and covers 1000 units, so the sample distance of 200 would never
    // reach the velocity.
    c.Way = 1000000;
    ASSERT_EQ(c.CalculateMode1(), 1);
    EXPECT_EQ(c.HasConstVelocity, 1);
    EXPECT_EQ(c.AccHasConstPhase, 0);
}

TEST(CalculateMode1, ShortDistanceBisectsThePeakVelocity)
{
    ProfileCalculator c;
    SetSampleValues(c);
    c.Way = 10;
    ASSERT_EQ(c.CalculateMode1(), 1);
    const ProfileSeries &p = c.ProfileSeries;
    // Two triangular phases cover s = 2 v^1.5 / sqrt(J) = 10.
    const double expectedVelocity = std::pow(5.0 * 1000, 2.0 / 3);
    EXPECT_EQ(c.HasConstVelocity, 0);
    EXPECT_NEAR(p.PeakVelocity, expectedVelocity, 1e-3);
    EXPECT_GE(p.ConstTime, 0);
    // The bisection stops once the ramps fall short of the distance by less than WayTolerance.
    // That rest, driven at the peak velocity, is the small ConstTime, but it gets no segment of
    // its own.
    EXPECT_LT(p.ConstTime, c.WayTolerance / p.PeakVelocity);
    EXPECT_EQ(c.SegmentEnd[3], c.SegmentEnd[2]);
    EXPECT_NEAR(p.TotalTime, p.AccTime + p.DecTime, 1e-7);
}

TEST(CalculateMode1, FirstPassWithinToleranceKeepsTheVelocityAndTheNegativeRemainder)
{
    ProfileCalculator c;
    SetSampleValues(c);
    c.Way = 1000 * 2 * std::sqrt(0.001) - 0.000005; // just below the ramps' distance
    ASSERT_EQ(c.CalculateMode1(), 1);
    const ProfileSeries &p = c.ProfileSeries;
    EXPECT_EQ(c.HasConstVelocity, 0);
    EXPECT_EQ(p.PeakVelocity, 1000);
    EXPECT_EQ(p.ConstTime, 0);
    // The missing 0.000005 units at 1000 units/s shorten the total by 5 * 10^-9 s against the sum
    // of the ramps, while ConstTime itself is held at 0.
    EXPECT_LT(p.TotalTime, p.AccTime + p.DecTime);
}

// Near 10^12 neighbouring doubles lie 1.2e-4 apart, far more than the
// tolerance: the bisection has to end on its bounds, when the midpoint meets
// either of them.
TEST(CalculateMode1, DistanceBeyondTheToleranceResolutionStillEnds)
{
    const struct {
        const char *name;
        double way;
    } cases[] = {
        {"the midpoint meets the upper bound", 1e12 + 0.3},
        {"the midpoint meets the lower bound", 1000000000001},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProfileCalculator calculator;
        SetSampleValues(calculator);
        // The drive's velocity limit grows with the units per revolution, so this large value lets
        // a velocity of 10^15 pass.
        calculator.UnitsPerRevolution = 1e12;
        calculator.Velocity = 1e15;
        calculator.Acceleration = 1e18;
        calculator.Decceleration = 1e18;
        calculator.AccJerk = 1e20;
        calculator.DecJerk = 1e20;
        calculator.Way = c.way;
        ASSERT_EQ(calculator.CalculateMode1(), 1);
        const ProfileSeries &p = calculator.ProfileSeries;
        EXPECT_EQ(calculator.HasConstVelocity, 0);
        EXPECT_LT(p.PeakVelocity, calculator.Velocity);
        // The closing sample carries the requested distance exactly, even though the bisected
        // ramps only come near it.
        EXPECT_EQ(p.SampleDistance[p.SampleCount], c.way);
    }
}

// A refusal by Mode 1 zeroes the figures but does not release the arrays: they keep the 1052 + 2
// entries of the first run. Readers must therefore go by SampleCount and not by the array size.
TEST(CalculateMode1, RefusedInputsLeaveZerosAndTheEarlierArrays)
{
    ProfileCalculator c;
    SetSampleValues(c);
    ASSERT_EQ(c.CalculateMode1(), 1);
    c.Way = 0;
    EXPECT_EQ(c.CalculateMode1(), 0);
    const ProfileSeries &p = c.ProfileSeries;
    EXPECT_EQ(c.CalcOk, 0);
    EXPECT_EQ(c.ErrorText, "distance <= 0");
    EXPECT_EQ(c.FailureCode, -1);
    EXPECT_EQ(p.SampleCount, 0);
    EXPECT_EQ(p.TotalTime, 0);
    EXPECT_EQ(p.AccTime, 0);
    EXPECT_EQ(p.PeakVelocity, 0);
    EXPECT_EQ(p.PeakDecceleration, 0);
    EXPECT_EQ(c.SeriesAllocated, 1);
    EXPECT_EQ(p.SampleTime.size(), 1054u);
}

// 10^308 units at 2 * 10^-4 units/s take longer than a double can hold.
TEST(CalculateMode1, MoveTimeBeyondTheDoubleRangeIsRefused)
{
    ProfileCalculator c;
    SetSampleValues(c);
    // Both values are finite, but their quotient of 5 * 10^311 s is not, so the refusal depends on
    // the computed time and not on a single input.
    c.Way = 1e308;
    c.Velocity = 2e-4;
    c.Acceleration = 0.3;
    c.Decceleration = 0.3;
    c.AccJerk = 100;
    c.DecJerk = 100;
    EXPECT_EQ(c.CalculateMode1(), 0);
    EXPECT_EQ(c.ErrorText, "total time is not a finite number");
    EXPECT_EQ(c.FailureCode, ProfileCalculator::MoveTimeNotFinite);
    EXPECT_EQ(c.CalcOk, 0);
    EXPECT_EQ(c.ProfileSeries.SampleCount, 0);
}

} // namespace
