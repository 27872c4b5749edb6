/*
 * Runs both calculations on thousands of random inputs and checks properties that must hold for
 * whatever comes out, as exact results are not known here. Two sweeps draw from ranges around what
 * the drive can do; the third puts extreme and non-finite values into randomly chosen inputs. The
 * tests pass each outcome to ExpectSoundOutcome, which accepts a refusal that has a text or a
 * profile that is finite, ordered and closed at the requested distance. The inputs are recorded in
 * a trace before the calculation, so a failure names the move that caused it.
 */
#include "engine/profile_calculator.h"

#include "calculator_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Small seeded sweeps for CI; raise kCases by hand for a long run.
constexpr int kCases = 3000;

// What every finished calculation guarantees, whatever its inputs.
void ExpectSoundOutcome(const ProfileCalculator &c, int result)
{
    const ProfileSeries &p = c.ProfileSeries;
    // A failed ASSERT only leaves this helper, not the test that called it, so the loops below ask
    // HasFatalFailure themselves.
    ASSERT_TRUE(result == 0 || result == 1);
    ASSERT_EQ(c.CalcOk, result);
    // After a refusal only the text is checked, because the state of the profile depends on which
    // stage refused.
    if (result == 0) {
        EXPECT_FALSE(c.ErrorText.empty());
        return;
    }
    ASSERT_TRUE(std::isfinite(p.TotalTime));
    EXPECT_GE(p.TotalTime, 0);
    EXPECT_GE(p.AccTime, 0);
    EXPECT_GE(p.DecTime, 0);
    EXPECT_GE(p.ConstTime, 0);
    EXPECT_LE(p.PeakVelocity, c.Velocity);
    ASSERT_GE(p.SampleCount, 0);
    ASSERT_LE(p.SampleCount, 2000);
    // The count is known to be non-negative here, so the cast cannot wrap, and the size check that
    // follows makes index n valid.
    const auto n = static_cast<std::size_t>(p.SampleCount);
    ASSERT_EQ(p.SampleDistance.size(), n + 2);
    EXPECT_EQ(p.SampleDistance[n], c.Way);
    EXPECT_EQ(p.SampleTime[n], p.TotalTime);
    // The closing sample n is left out: it is set to the requested distance, and the summed
    // distance before it may lie slightly above that.
    for (std::size_t i = 1; i < n; ++i) {
        ASSERT_TRUE(std::isfinite(p.SampleVelocity[i])) << "sample " << i;
        ASSERT_GE(p.SampleVelocity[i], 0) << "sample " << i;
        ASSERT_GE(p.SampleDistance[i], p.SampleDistance[i - 1]) << "sample " << i;
    }
}

TEST(RandomInputs, Mode1ProfilesAreSoundOverTheDrivesRange)
{
    std::mt19937_64 random(20261215);
    for (int i = 0; i < kCases; ++i) {
        ProfileCalculator c;
        SetSampleValues(c);
        c.UnitsPerRevolution = LogUniform(random, 1e-3, 1e3);
        c.Way = LogUniform(random, 1e-6, 1e9);
        // Velocity, accelerations and jerks are drawn per revolution and then scaled, so
        // UnitsPerRevolution has to be drawn first. The upper bound of 3000 lies above the drive's
        // limit of 2000 revolutions per second, which lets refusals occur as well.
        c.Velocity = LogUniform(random, 1e-5, 3000) * c.UnitsPerRevolution;
        c.Acceleration = LogUniform(random, 0.2, 2e6) * c.UnitsPerRevolution;
        c.Decceleration = LogUniform(random, 0.2, 2e6) * c.UnitsPerRevolution;
        c.AccJerk = LogUniform(random, 20, 2e8) * c.UnitsPerRevolution;
        c.DecJerk = LogUniform(random, 20, 2e8) * c.UnitsPerRevolution;
        SCOPED_TRACE(DescribeMode1(c));
        // The helper takes the calculator by reference, so it sees the state after the calculation
        // although both stand in one call.
        ExpectSoundOutcome(c, c.CalculateMode1());
        if (HasFatalFailure())
            return;
    }
}

TEST(RandomInputs, Mode2ResultsAreSoundAndHandedToMode1)
{
    std::mt19937_64 random(42);
    // Two shares of up to 70 can add up to more than 100, and a single one can fall below 1, so
    // both kinds of refusal are within reach.
    std::uniform_real_distribution<double> share(0, 70);
    for (int i = 0; i < kCases; ++i) {
        ProfileCalculator c;
        SetSampleValues(c);
        c.PosTime = LogUniform(random, 1, 1e6);
        c.Distance = LogUniform(random, 1e-3, 1e5);
        c.MaxVel = LogUniform(random, 1e-2, 2000);
        c.MaxAcc = LogUniform(random, 1, 1e6);
        // The acceleration share is left open in every fourth case and the other in every fifth,
        // so each is open alone at times and both are open in every twentieth.
        c.PeriodOfAcc = i % 4 == 0 ? 0 : share(random);
        c.PeriodOfDec = i % 5 == 0 ? 0 : share(random);
        c.WayNumerator = LogUniform(random, 1e-3, 1e3);
        c.WayDenominator = LogUniform(random, 1e-3, 1e3);
        SCOPED_TRACE(DescribeMode2(c));
        const int result = c.CalculateMode2();
        ExpectSoundOutcome(c, result);
        if (result == 1) {
            EXPECT_EQ(c.AccJerk, c.ResultAccJerk);
            EXPECT_EQ(c.Decceleration, c.ResultDecceleration);
            EXPECT_EQ(c.Way, c.Distance);
            EXPECT_LE(c.ResultVelocity, c.MaxVel);
        }
        if (HasFatalFailure())
            return;
    }
}

// Zeros, signs, denormals, the ends of the double range and non-finite values
// in every input: each calculation ends with an answer.
TEST(RandomInputs, ExtremeValuesEndWithAnAnswer)
{
    const double pool[] = {0.0,
                           -0.0,
                           -1.0,
                           std::numeric_limits<double>::denorm_min(),
                           1e-300,
                           1e-5,
                           0.5,
                           1.0,
                           50.0,
                           4000.0,
                           1e6,
                           1e300,
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(7);
    // The upper bound of this distribution is inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
    for (int i = 0; i < kCases; ++i) {
        ProfileCalculator c;
        SetSampleValues(c);
        for (double *input : {&c.Way, &c.Velocity, &c.Acceleration, &c.Decceleration, &c.AccJerk,
                              &c.DecJerk, &c.UnitsPerRevolution}) {
            // About half of the inputs keep their sample value, so an extreme value also meets
            // ordinary ones and is not always hidden behind another.
            if (random() % 2)
                *input = pool[pick(random)];
        }
        {
            // The inner block ends this trace before Mode 2 starts; otherwise a Mode 2 failure
            // would also print the Mode 1 inputs.
            SCOPED_TRACE(DescribeMode1(c));
            ExpectSoundOutcome(c, c.CalculateMode1());
        }
        // UnitsPerRevolution is not reset here, so the Mode 1 stage inside Mode 2 runs with
        // whatever the first half left in it.
        for (double *input : {&c.PosTime, &c.Distance, &c.MaxVel, &c.MaxAcc, &c.PeriodOfAcc,
                              &c.PeriodOfDec, &c.WayNumerator, &c.WayDenominator}) {
            if (random() % 2)
                *input = pool[pick(random)];
        }
        SCOPED_TRACE(DescribeMode2(c));
        ExpectSoundOutcome(c, c.CalculateMode2());
        if (HasFatalFailure())
            return;
    }
}

} // namespace
