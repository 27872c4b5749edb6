/*
 * Checks how Mode 2 turns a positioning time, a distance and the two ramp shares into velocity,
 * accelerations and jerks, and how it refuses moves that cannot be done. On success the results
 * are copied to the Mode 1 inputs and the Mode 1 stage builds the profile from them. A refusal can
 * come at two points: before that hand-over, which leaves inputs and profile as they were, or in
 * the Mode 1 stage, when the results are already set. PosTime is given in milliseconds, while the
 * profile times and the messages are in seconds.
 */
#include "engine/profile_calculator.h"

#include "calculator_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The drive's jerk step: 1.25 * 10^8 / 2^23 units/s³.
constexpr double kJerkStep = 14.901161193847656;

// The move needs 200 / 20 = 10 s at full velocity, so 0.646 s of the 10.646 s remain. Since a ramp
// covers half the distance of constant travel in the same time, the two ramps may last 0.646 s
// each.
TEST(CalculateMode2, SampleValuesTakeThePositioningTime)
{
    ProfileCalculator c;
    SetSampleValues(c);
    ASSERT_EQ(c.CalculateMode2(), 1);
    EXPECT_EQ(c.CalcOk, 1);
    // 4 * 20 / 0.646² = 191.7 rises to the next whole step and one unit beyond.
    EXPECT_DOUBLE_EQ(c.ResultAccJerk, 13 * kJerkStep + 1);
    EXPECT_DOUBLE_EQ(c.ResultDecJerk, 13 * kJerkStep + 1);
    // Rounding the jerk up to J = 194.7 would shorten a triangular ramp, so the acceleration is
    // chosen to keep its time: it solves 20 / A + A / J = 0.646, and the smaller root is 55.068
    // units/s².
    EXPECT_NEAR(c.ResultAcceleration, 55.068, 0.001);
    EXPECT_NEAR(c.ResultDecceleration, 55.068, 0.001);
    EXPECT_EQ(c.ResultVelocity, 20);
    EXPECT_EQ(c.ResultDistance, 200);
    // The Mode 1 inputs must equal the results exactly, because the profile is built from these
    // fields.
    EXPECT_EQ(c.AccJerk, c.ResultAccJerk);
    EXPECT_EQ(c.DecJerk, c.ResultDecJerk);
    EXPECT_EQ(c.Acceleration, c.ResultAcceleration);
    EXPECT_EQ(c.Decceleration, c.ResultDecceleration);
    EXPECT_EQ(c.Velocity, 20);
    EXPECT_EQ(c.Way, 200);
    const ProfileSeries &p = c.ProfileSeries;
    EXPECT_NEAR(p.TotalTime, 10.646, 1e-9);
    EXPECT_NEAR(p.AccTime, 0.646, 1e-9);
    EXPECT_EQ(p.SampleStep, 0.008);
    // 10.646 s at 0.008 s per sample gives 1330.75, cut to 1330; half that step would give 2661
    // and exceed the 2000 allowed.
    EXPECT_EQ(p.SampleCount, 1330);
}

// One per cent is the smallest share taken; below it the run is refused.
TEST(CalculateMode2, SharesOfExactlyOnePercentAreTaken)
{
    ProfileCalculator c;
    SetSampleValues(c);
    // The shares are per cent of the positioning time. At 1 % each ramp gets 0.10646 s, and the
    // velocity becomes 200 / (10.646 - 0.10646) = 18.98 units/s, below the maximum.
    c.PeriodOfAcc = 1;
    c.PeriodOfDec = 1;
    ASSERT_EQ(c.CalculateMode2(), 1) << c.ErrorText;
    EXPECT_EQ(c.CalcOk, 1);
    EXPECT_NEAR(c.ProfileSeries.TotalTime, 10.646, 1e-9);
    EXPECT_EQ(c.ResultDistance, 200);
}

// Each ramp takes 40 % of 10 s, so the velocity is 10 / (10 - 4) units/s. A triangular ramp of 4 s
// would need a jerk of only 4 * 1.667 / 4² = 0.42 units/s³. With the jerk raised to about 60.6,
// the acceleration has to fall from 0.83 to about 0.42 units/s² for the ramp to keep its 4 s, and
// the total time shows that it does.
TEST(CalculateMode2, SmallJerkIsRaisedByLoweringTheAcceleration)
{
    ProfileCalculator c;
    SetSampleValues(c);
    c.PosTime = 10000;
    c.Distance = 10;
    c.PeriodOfAcc = 40;
    c.PeriodOfDec = 40;
    ASSERT_EQ(c.CalculateMode2(), 1) << c.ErrorText;
    EXPECT_DOUBLE_EQ(c.ResultAccJerk, 4 * kJerkStep + 1);
    EXPECT_DOUBLE_EQ(c.ResultDecJerk, 4 * kJerkStep + 1);
    EXPECT_NEAR(c.ResultVelocity, 10.0 / 6, 1e-12);
    EXPECT_NEAR(c.ProfileSeries.TotalTime, 10, 1e-6);
}

TEST(CalculateMode2, SharesNotGivenSplitTheTimeInHalves)
{
    ProfileCalculator halves;
    SetSampleValues(halves);
    ASSERT_EQ(halves.CalculateMode2(), 1);
    ProfileCalculator open;
    SetSampleValues(open);
    // Zero stands for a share that is not given. It is not treated as a share below 1 %, unlike
    // 0.5 or -3, which are refused.
    open.PeriodOfAcc = 0;
    open.PeriodOfDec = 0;
    ASSERT_EQ(open.CalculateMode2(), 1);
    EXPECT_EQ(open.ResultAccJerk, halves.ResultAccJerk);
    EXPECT_EQ(open.ResultAcceleration, halves.ResultAcceleration);
    EXPECT_EQ(open.ResultDecJerk, halves.ResultDecJerk);
    EXPECT_EQ(open.ProfileSeries.TotalTime, halves.ProfileSeries.TotalTime);
}

// One refused move: change edits a calculator that already holds the sample values, and code and
// message are what the refusal must leave behind.
struct RefusedCase {
    const char *name;
    std::function<void(ProfileCalculator &)> change;
    int code;
    const char *message;
};

using Code = ProfileCalculator::FailureCodes;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Numbers in the messages were worked out by hand from the move's figures.
TEST(CalculateMode2, RefusesInfeasibleMovesWithTheirMessages)
{
    // Each entry changes as few inputs as it can, so that the refusal it names is the one that
    // answers. With PosTime = 10000, for example, 200 units at 20 units/s use up the full 10 s and
    // leave nothing for the ramps. With shares of 25 % the velocity would have to be 200 / (10.646
    // * 0.75) = 25.05 units/s, above the maximum of 20.
    const RefusedCase cases[] = {
        {"acceleration share below 1 %", [](auto &c) { c.PeriodOfAcc = 0.5; },
         Code::AccPeriodTooLow, "period of acceleration to low"},
        {"negative acceleration share", [](auto &c) { c.PeriodOfAcc = -3; }, Code::AccPeriodTooLow,
         "period of acceleration to low"},
        {"decceleration share below 1 %", [](auto &c) { c.PeriodOfDec = 0.5; },
         Code::DecPeriodTooLow, "period of decceleration to low"},
        {"shares above the whole", [](auto &c) { c.PeriodOfAcc = c.PeriodOfDec = 60; },
         Code::PeriodsTooHigh, "period of acc- / decceleration to high"},
        {"distance beyond velocity times time", [](auto &c) { c.PosTime = 10000; },
         Code::DistanceTooLong,
         "distance to long too reach with velocity\nVelocity must be greater than 20.00 units/s"},
        {"constant phase too fast", [](auto &c) { c.PeriodOfAcc = c.PeriodOfDec = 25; },
         Code::VelocityAboveMax,
         "reached velocity higher than max. velocity\nVelocity has to be at least 25.05 units/s"},
        // P = -0.0008, Q = -0.2: Tmin = 0.4476 s is above the negative time.
        {"negative positioning time", [](auto &c) { c.PosTime = -10646; },
         Code::PositioningTimeTooShort, "Positioning time must be higher than 0.45 s"},
        // Open shares: equal phases take pD = 0.52, M = 0.5096, Tmin = 0.4434 s.
        {"open shares and a negative positioning time",
         [](auto &c) {
             c.PosTime = -10646;
             c.PeriodOfAcc = c.PeriodOfDec = 0;
         },
         Code::PositioningTimeTooShort, "Positioning time must be higher than 0.44 s"},
        // K = 2000, shares 30/20: P = -20, Q = -1/3, Tmin = 20.017 s.
        {"positioning time too short",
         [](auto &c) {
             c.WayNumerator = 0.0001;
             // Shares that add up to 50 % call for 25.05 units/s, so the maximum is raised to 30
             // to keep the velocity check from refusing this move.
             c.MaxVel = 30;
             c.PeriodOfAcc = 30;
             c.PeriodOfDec = 20;
         },
         Code::PositioningTimeTooShort, "Positioning time must be higher than 20.02 s"},
        // K = 1000: Tmin = sqrt(64.2) + 8; aMin = 323 - sqrt(323² - 20000).
        {"too short and too little acceleration", [](auto &c) { c.WayNumerator = 0.00005; },
         Code::TimeAndAccelerationTooLow,
         "Positioning time must be higher than 16.01 s\n"
         "Acceleration has to be at least 32.61 units/s\xB2"},
        // MaxAcc 10, shares 45/5: Tmin = sqrt(400 / 0.75); aMinD = vK / (K td) = 47.08.
        {"too short and too little decceleration",
         [](auto &c) {
             c.MaxAcc = 10;
             // Shares of 45 and 5 also add up to 50 %, so the same 25.05 units/s has to fit under
             // the maximum here.
             c.MaxVel = 30;
             c.PeriodOfAcc = 45;
             c.PeriodOfDec = 5;
         },
         Code::TimeAndDecelerationTooLow,
         "Positioning time must be higher than 23.09 s\n"
         "Acceleration has to be at least 47.08 units/s\xB2"},
        // MaxAcc 10: v = 20 needs 4 * 10^8 / (2 * 6.46 * 10^6) = 30.96 units/s².
        {"too little acceleration", [](auto &c) { c.MaxAcc = 10; }, Code::AccelerationTooLow,
         "Velocity can not be reached with this acceleration time\n"
         "Acceleration has to be at least 30.96 units/s\xB2"},
        {"infinite positioning time", [](auto &c) { c.PosTime = kInf; }, Code::NotFiniteInput,
         "positioning time is not a finite number"},
        {"undefined distance", [](auto &c) { c.Distance = std::nan(""); }, Code::NotFiniteInput,
         "distance is not a finite number"},
        {"infinite denominator", [](auto &c) { c.WayDenominator = -kInf; }, Code::NotFiniteInput,
         "way denominator is not a finite number"},
        {"undefined share", [](auto &c) { c.PeriodOfAcc = std::nan(""); }, Code::NotFiniteInput,
         "period of acceleration is not a finite number"},
        {"infinite max. acceleration", [](auto &c) { c.MaxAcc = kInf; }, Code::NotFiniteInput,
         "max. acceleration is not a finite number"},
        // Finite inputs so far apart that the figure of the message would be
        // infinite: the message names the input instead.
        {"zero max. acceleration", [](auto &c) { c.MaxAcc = 0; }, Code::InputOutOfRange,
         "max. acceleration 0 is out of range (no positioning time is long enough)"},
        {"tiny max. acceleration", [](auto &c) { c.MaxAcc = 1e-308; }, Code::InputOutOfRange,
         "max. acceleration 1e-308 is out of range (no positioning time is long enough)"},
        {"huge max. acceleration", [](auto &c) { c.MaxAcc = 1e308; }, Code::InputOutOfRange,
         "max. acceleration 1e+308 is out of range (no positioning time is long enough)"},
        {"zero way numerator", [](auto &c) { c.WayNumerator = 0; }, Code::InputOutOfRange,
         "way numerator 0 is out of range (no positioning time is long enough)"},
        {"huge way denominator", [](auto &c) { c.WayDenominator = 1e300; }, Code::InputOutOfRange,
         "way denominator 1e+300 is out of range (no positioning time is long enough)"},
        {"huge distance",
         [](auto &c) {
             c.Distance = 1e308;
             // The maximum velocity is raised along with the distance, since otherwise the move
             // would already be too fast for the sample maximum.
             c.MaxVel = 1e308;
         },
         Code::InputOutOfRange,
         "distance 1e+308 is out of range (no positioning time is long enough)"},
        {"zero positioning time", [](auto &c) { c.PosTime = 0; }, Code::InputOutOfRange,
         "positioning time 0 is out of range (no velocity is high enough)"},
        {"huge distance in a short time",
         [](auto &c) {
             c.Distance = 1.5e308;
             // 1.5 * 10^308 units in 1 ms would need 1.5 * 10^311 units/s, which a double cannot
             // hold, so the message names the distance instead of a velocity.
             c.PosTime = 1;
         },
         Code::InputOutOfRange, "distance 1.5e+308 is out of range (no velocity is high enough)"},
    };
    for (const RefusedCase &rc : cases) {
        SCOPED_TRACE(rc.name);
        // A new calculator for each case keeps one change from reaching the next.
        ProfileCalculator c;
        SetSampleValues(c);
        rc.change(c);
        EXPECT_EQ(c.CalculateMode2(), 0);
        EXPECT_EQ(c.CalcOk, 0);
        EXPECT_EQ(c.ErrorText, rc.message);
        EXPECT_EQ(c.FailureCode, rc.code);
    }
}

// Unlike Mode 1, which zeroes its figures on a refusal, Mode 2 leaves the last good profile in
// place when its own checks refuse.
TEST(CalculateMode2, RefusalKeepsThePreviousProfileAndInputs)
{
    ProfileCalculator c;
    SetSampleValues(c);
    ASSERT_EQ(c.CalculateMode2(), 1);
    // This is a copy with arrays of its own; a reference would compare the profile with itself.
    const ProfileSeries before = c.ProfileSeries;
    const double accJerk = c.AccJerk;
    c.PeriodOfAcc = 0.5;
    // The changed distance would show up in Way or ResultDistance if anything were handed over
    // before the checks are through.
    c.Distance = 1;
    EXPECT_EQ(c.CalculateMode2(), 0);
    EXPECT_EQ(c.ErrorText, "period of acceleration to low");
    EXPECT_EQ(c.ProfileSeries.SampleCount, before.SampleCount);
    EXPECT_EQ(c.ProfileSeries.TotalTime, before.TotalTime);
    EXPECT_EQ(c.ProfileSeries.SampleDistance, before.SampleDistance);
    EXPECT_EQ(c.AccJerk, accJerk);
    EXPECT_EQ(c.Way, 200);
    EXPECT_EQ(c.ResultDistance, 200);
    // The next run that succeeds clears the reason.
    SetSampleValues(c);
    ASSERT_EQ(c.CalculateMode2(), 1);
    EXPECT_EQ(c.FailureCode, 0);
}

// The move passes the checks of Mode 2 and fails only at the drive limit of the Mode 1 stage,
// whose text and code must come through unchanged. By then the results and inputs have been
// replaced, so this refusal does not keep the earlier state.
TEST(CalculateMode2, DriveLimitRefusalOfTheMode1StageIsReported)
{
    ProfileCalculator c;
    SetSampleValues(c);
    c.UnitsPerRevolution = 0.001; // velocity limit 2 units/s
    EXPECT_EQ(c.CalculateMode2(), 0);
    EXPECT_EQ(c.ErrorText, "velocity 20 > 2.00 (J6 - Limit)");
    EXPECT_EQ(c.FailureCode, -11);
    EXPECT_EQ(c.ResultVelocity, 20); // the results were handed over
    EXPECT_EQ(c.ProfileSeries.SampleCount, 0);
}

} // namespace
