/*
 * Pins down what CheckDriveLimits derives from the inputs, the order in which it refuses them, and
 * the code and message it leaves behind. Each test starts from the sample values, and all but the
 * first then change some inputs. The check returns 0 or a negative code; accepted inputs leave
 * their limits in ProfileSeries.DriveLimits, where the tests read them. Limits are compared as
 * exact doubles, so even a last-bit change in their calculation fails a test.
 */
#include "engine/profile_calculator.h"

#include "calculator_fixture.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CheckDriveLimits, SampleValuesPassWithTheDrivesLimits)
{
    ProfileCalculator c;
    SetSampleValues(c);
    EXPECT_EQ(c.CheckDriveLimits(), 0);
    EXPECT_EQ(c.ErrorText, "");
    const DriveLimits &limits = c.ProfileSeries.DriveLimits;
    EXPECT_EQ(limits.VelocityMax, 2000);
    EXPECT_EQ(limits.VelocityMin, 2000 * 5.787036627680209e-9);
    // The product is about 1.157407e-05, shortened here to six significant digits.
    EXPECT_EQ(FormatGeneral(limits.VelocityMin), "1.15741e-05");
    EXPECT_EQ(limits.AccelerationMin, 0.2384185791015625);
    EXPECT_EQ(limits.AccelerationMax, 1000000);
    EXPECT_EQ(limits.AccJerkMin, 29.802322387695312);
    EXPECT_EQ(limits.AccJerkMax, 80000000);
    EXPECT_EQ(limits.DecJerkMin, 29.802322387695312);
    EXPECT_EQ(limits.DecJerkMax, 80000000);
}

TEST(CheckDriveLimits, LimitsScaleWithUnitsPerRevolution)
{
    ProfileCalculator c;
    SetSampleValues(c);
    // Doubling the units doubles the velocity, acceleration and lower jerk limits, but the upper
    // jerk limit stays where it was.
    c.UnitsPerRevolution = 2;
    EXPECT_EQ(c.CheckDriveLimits(), 0);
    const DriveLimits &limits = c.ProfileSeries.DriveLimits;
    EXPECT_EQ(limits.VelocityMax, 4000);
    EXPECT_EQ(limits.AccelerationMin, 2 * 0.2384185791015625);
    EXPECT_EQ(limits.AccelerationMax, 2000000);
    EXPECT_EQ(limits.AccJerkMin, 2 * 29.802322387695312);
    EXPECT_EQ(limits.AccJerkMax, 80000000); // bounded by the acceleration
}

struct RefusedCase {
    const char *name;
    std::function<void(ProfileCalculator &)> change;
    int code;
    const char *message;
};

TEST(CheckDriveLimits, RefusesTheFirstViolationWithItsCodeAndMessage)
{
    // Messages give the input to six significant digits but the limit to two decimals, so 0.000001
    // against about 1.157e-05 reads 1e-06 < 0.00. A velocity of 10 is itself allowed, but lowers
    // the acceleration limit to 20000, below the sample 40000. Infinity passes a test for <= 0 and
    // gets -7 as not finite, while negative infinity fails that test first and gets -1.
    const RefusedCase cases[] = {
        {"distance first",
         [](auto &c) {
             // Three inputs are wrong at once, and only the distance is reported.
             c.Way = 0;
             c.Velocity = -1;
             c.DecJerk = 0;
         },
         -1, "distance <= 0"},
        {"velocity", [](auto &c) { c.Velocity = -5; }, -2, "velocity <= 0"},
        {"decceleration before acceleration",
         [](auto &c) {
             // With both at zero the result is -3, so the decceleration is tested first.
             c.Decceleration = 0;
             c.Acceleration = 0;
         },
         -3, "decceleration <= 0"},
        {"acceleration", [](auto &c) { c.Acceleration = 0; }, -4, "acceleration <= 0"},
        {"acceleration jerk", [](auto &c) { c.AccJerk = -1; }, -5, "acceleration jerk <= 0"},
        {"decceleration jerk", [](auto &c) { c.DecJerk = 0; }, -6, "decceleration jerk <= 0"},
        {"velocity below", [](auto &c) { c.Velocity = 0.000001; }, -10,
         "velocity 1e-06 < 0.00 (J6 - Limit)"},
        {"velocity above", [](auto &c) { c.Velocity = 3000; }, -11,
         "velocity 3000 > 2000.00 (J6 - Limit)"},
        {"acceleration below", [](auto &c) { c.Acceleration = 0.2; }, -20,
         "acceleration 0.2 < 0.24 (J6 - Limit)"},
        {"acceleration above the velocity's bound", [](auto &c) { c.Velocity = 10; }, -21,
         "acceleration 40000 > 20000.00 (J6 - Limit)"},
        {"decceleration below", [](auto &c) { c.Decceleration = 0.1; }, -30,
         "decceleration 0.1 < 0.24 (J6 - Limit)"},
        {"decceleration above", [](auto &c) { c.Decceleration = 1500000; }, -31,
         "decceleration 1.5e+06 > 1000000.00 (J6 - Limit)"},
        {"acceleration jerk below", [](auto &c) { c.AccJerk = 29.8; }, -40,
         "acceleration jerk 29.8 < 29.80 (J6 - Limit)"},
        {"acceleration jerk above", [](auto &c) { c.AccJerk = 80000001; }, -41,
         "acceleration jerk 8e+07 > 80000000.00 (J6 - Limit)"},
        {"decceleration jerk below", [](auto &c) { c.DecJerk = 20; }, -50,
         "decceleration jerk 20 < 29.80 (J6 - Limit)"},
        {"decceleration jerk above", [](auto &c) { c.DecJerk = 1e9; }, -51,
         "decceleration jerk 1e+09 > 80000000.00 (J6 - Limit)"},
        {"infinite distance", [](auto &c) { c.Way = kInf; }, -7, "distance is not a finite number"},
        {"negative infinity is not positive", [](auto &c) { c.Way = -kInf; }, -1, "distance <= 0"},
        {"undefined velocity", [](auto &c) { c.Velocity = std::nan(""); }, -7,
         "velocity is not a finite number"},
        {"infinite jerk", [](auto &c) { c.DecJerk = kInf; }, -7,
         "decceleration jerk is not a finite number"},
        {"undefined units per revolution", [](auto &c) { c.UnitsPerRevolution = std::nan(""); }, -7,
         "units per revolution is not a finite number"},
    };
    for (const RefusedCase &rc : cases) {
        SCOPED_TRACE(rc.name);
        // A fresh calculator keeps one case's change from reaching the next.
        ProfileCalculator c;
        SetSampleValues(c);
        rc.change(c);
        EXPECT_EQ(c.CheckDriveLimits(), rc.code);
        EXPECT_EQ(c.FailureCode, rc.code);
        EXPECT_EQ(c.ErrorText, rc.message);
    }
}

TEST(CheckDriveLimits, ValuesEqualToTheirLimitsPass)
{
    ProfileCalculator c;
    SetSampleValues(c);
    // The limits themselves are allowed: 2000 and 80000000 are upper ones, 29.802322387695312 a
    // lower one, while 29.8 is refused in the table above.
    c.Velocity = 2000;
    c.AccJerk = 80000000;
    c.DecJerk = 29.802322387695312;
    EXPECT_EQ(c.CheckDriveLimits(), 0);
}

TEST(CheckDriveLimits, RefusalOfAnInputKeepsThePreviousLimitsAndResetsTheCount)
{
    ProfileCalculator c;
    SetSampleValues(c);
    // Calculating first provides samples and limits, so the refusal has something to reset and
    // something to keep.
    ASSERT_EQ(c.CalculateMode1(), 1);
    ASSERT_GT(c.ProfileSeries.SampleCount, 0);
    c.Way = 0;
    // Accepted, 5 units would raise the velocity limit to 10000; finding 2000 shows the refusal
    // came before new limits were stored.
    c.UnitsPerRevolution = 5;
    EXPECT_EQ(c.CheckDriveLimits(), -1);
    EXPECT_EQ(c.ProfileSeries.SampleCount, 0);
    EXPECT_EQ(c.ProfileSeries.DriveLimits.VelocityMax, 2000);
}

} // namespace
