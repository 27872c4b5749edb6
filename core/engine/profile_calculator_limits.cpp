/*
 * Decides whether a Mode 1 calculation may go on with its inputs. The tests run in stages: signs
 * first, then finiteness, then the limits, which are worked out in between because some depend on
 * the inputs themselves. The outcome goes to the caller as the return value and stays in ErrorText
 * and FailureCode, while the limits stay in ProfileSeries for display.
 */
#include "engine/profile_calculator.h"

#include "text/number_text.h"

#include <cmath>

namespace {

// The drive's fixed resolutions: the velocity floor is 814453 / 2^47 of the
// velocity ceiling (exact as a double), acceleration 10^6 / 2^22 units/s² and
// jerk 1.25 * 10^8 / 2^22 units/s³ per unit of UnitsPerRevolution.
constexpr double kVelocityMinFactor = 814453.0 / 140737488355328.0;
constexpr double kVelocityMaxFactor = 2000;
constexpr double kAccelerationMinFactor = 0.2384185791015625;
constexpr double kAccelerationMaxFactor = 1000000;
constexpr double kJerkMinFactor = 29.802322387695312;
constexpr double kJerkMaxFactor = 125000000;
// Neither the velocity nor an acceleration may be reached in less than 0.5 ms.
constexpr double kPerHalfMillisecond = 2000;

struct InputCheck {
    int code;
    double value;
    const char *name;
};

struct LimitCheck {
    int code;
    // Settled when the table is built; relation only words the comparison for the message, so the
    // two must be changed together.
    bool violated;
    const char *name;
    const char *relation;
    double value;
    double limit;
};

double SmallerOf(double bound, double inputBound)
{
    return inputBound < bound ? inputBound : bound;
}

std::string LimitMessage(const LimitCheck &check)
{
    return std::string(check.name) + ' ' + FormatGeneral(check.value) + ' ' + check.relation + ' ' +
           FormatFixed(check.limit, 2) + " (J6 - Limit)";
}

} // namespace

int ProfileCalculator::CheckDriveLimits()
{
    ErrorText.clear();
    FailureCode = 0;
    DriveLimitsChecked = 0;
    // A refused calculation thus does not leave the previous move's sample count standing.
    ProfileSeries.SampleCount = 0;

    // A value that is not a finite number would make the velocity bisection
    // and the sampling run without end; it is refused with the other inputs.
    const InputCheck inputs[] = {
        {-1, Way, "distance"},
        {-2, Velocity, "velocity"},
        {-3, Decceleration, "decceleration"},
        {-4, Acceleration, "acceleration"},
        {-5, AccJerk, "acceleration jerk"},
        {-6, DecJerk, "decceleration jerk"},
    };
    for (const InputCheck &input : inputs) {
        // NaN compares false and passes on to the next loop, while negative infinity is caught
        // here. This loop covers all six inputs first, so an infinite distance with a zero DecJerk
        // reports -6.
        if (input.value <= 0)
            return Fail(input.code, std::string(input.name) + " <= 0", input.code);
    }
    for (const InputCheck &input : inputs) {
        if (!std::isfinite(input.value))
            return Fail(NotFiniteInput, std::string(input.name) + " is not a finite number",
                        NotFiniteInput);
    }
    // Its sign is not tested here: with zero or a negative value the velocity ceiling is not
    // positive, so any positive velocity fails with -11.
    if (!std::isfinite(UnitsPerRevolution))
        return Fail(NotFiniteInput, "units per revolution is not a finite number", NotFiniteInput);

    const double U = UnitsPerRevolution;
    ::DriveLimits &limits = ProfileSeries.DriveLimits;
    limits.VelocityMax = U * kVelocityMaxFactor;
    // With U = 1 the ceiling is 2000 units/s and the floor about 0.0000116 units/s.
    limits.VelocityMin = limits.VelocityMax * kVelocityMinFactor;
    limits.AccelerationMin = U * kAccelerationMinFactor;
    // With U = 1 and a velocity of 200 the limit is 200 * 2000 = 400000 units/s²; from a velocity
    // of 500 on, the fixed 1000000 holds.
    limits.AccelerationMax = SmallerOf(U * kAccelerationMaxFactor, Velocity * kPerHalfMillisecond);
    limits.AccJerkMin = U * kJerkMinFactor;
    limits.AccJerkMax = SmallerOf(U * kJerkMaxFactor, Acceleration * kPerHalfMillisecond);
    limits.DecJerkMin = limits.AccJerkMin;
    limits.DecJerkMax = SmallerOf(U * kJerkMaxFactor, Decceleration * kPerHalfMillisecond);
    // Set before the limits are applied, so it stays 1 when one of them refuses the input and
    // callers can still show them.
    DriveLimitsChecked = 1;

    const LimitCheck checks[] = {
        {-10, limits.VelocityMin > Velocity, "velocity", "<", Velocity, limits.VelocityMin},
        {-11, Velocity > limits.VelocityMax, "velocity", ">", Velocity, limits.VelocityMax},
        {-20, Acceleration < limits.AccelerationMin, "acceleration", "<", Acceleration,
         limits.AccelerationMin},
        {-21, Acceleration > limits.AccelerationMax, "acceleration", ">", Acceleration,
         limits.AccelerationMax},
        {-30, Decceleration < limits.AccelerationMin, "decceleration", "<", Decceleration,
         limits.AccelerationMin},
        {-31, Decceleration > limits.AccelerationMax, "decceleration", ">", Decceleration,
         limits.AccelerationMax},
        {-40, AccJerk < limits.AccJerkMin, "acceleration jerk", "<", AccJerk, limits.AccJerkMin},
        {-41, AccJerk > limits.AccJerkMax, "acceleration jerk", ">", AccJerk, limits.AccJerkMax},
        {-50, DecJerk < limits.DecJerkMin, "decceleration jerk", "<", DecJerk, limits.DecJerkMin},
        {-51, DecJerk > limits.DecJerkMax, "decceleration jerk", ">", DecJerk, limits.DecJerkMax},
    };
    // The order matters: a jerk ceiling may come from the acceleration, and that from the
    // velocity, so the input a limit rests on is reported first. The comparisons are strict, so a
    // value equal to its limit passes.
    for (const LimitCheck &check : checks) {
        if (check.violated)
            return Fail(check.code, LimitMessage(check), check.code);
    }
    return 0;
}
