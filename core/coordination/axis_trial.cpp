#include "coordination/axis_trial.h"

#include "engine/profile_math.h"
#include "text/number_text.h"

namespace {

using Codes = ProfileCalculator::FailureCodes;

// A longer positioning time lowers the velocity, the accelerations and the
// jerks a move needs: it cures the Mode 2 checks that find the time, the
// velocity or an acceleration too small, and the drive-limit codes -11, -21,
// ..., -51 of a value above the drive's maximum. Everything else (an input
// out of range, a value below the drive's minimum, a jerk too small to set)
// only gets worse.
bool MoreTimeHelps(int code)
{
    const bool mode2Check = code >= Codes::DistanceTooLong && code <= Codes::DecelerationTooLow;
    const bool aboveDriveMaximum = code <= -11 && code >= -51 && code % 10 == -1;
    return mode2Check || aboveDriveMaximum;
}

std::string LimitRefusal(const char *name, double value, double limit)
{
    return std::string(name) + ' ' + FormatFixed(value, 2) + " > " + FormatFixed(limit, 2) +
           " (axis limit)";
}

std::string JerkRefusal(const char *name, double jerk, double limit)
{
    return std::string(name) + ' ' + FormatFixed(jerk, 2) + " > " + FormatFixed(limit, 2) +
           " (axis limit, " + FormatFixed(RoundedUpJerk(limit), 2) + " with the drive's jerk step)";
}

void Refuse(AxisTrial &trial, int code, std::string refusal, bool wantsMoreTime)
{
    trial.joined = false;
    trial.failureCode = code;
    trial.refusal = std::move(refusal);
    trial.wantsMoreTime = wantsMoreTime;
}

} // namespace

AxisTrial TryAxis(const Mode1Inputs &axis, const Mode2Inputs &inputs)
{
    AxisTrial trial;
    trial.calculator = std::make_unique<ProfileCalculator>();
    ProfileCalculator &c = *trial.calculator;
    inputs.ApplyTo(c);
    if (c.CalculateMode2() != 1) {
        Refuse(trial, c.FailureCode, c.ErrorText, MoreTimeHelps(c.FailureCode));
        return trial;
    }
    trial.joined = true;
    if (c.ResultAcceleration > axis.acceleration) {
        Refuse(trial, AxisTrial::AccelerationAboveAxisLimit,
               LimitRefusal("acceleration", c.ResultAcceleration, axis.acceleration), true);
    } else if (c.ResultDecceleration > axis.deceleration) {
        Refuse(trial, AxisTrial::DecelerationAboveAxisLimit,
               LimitRefusal("deceleration", c.ResultDecceleration, axis.deceleration), true);
    } else if (c.ResultAccJerk > RoundedUpJerk(axis.accJerk)) {
        Refuse(trial, AxisTrial::AccJerkAboveAxisLimit,
               JerkRefusal("acceleration jerk", c.ResultAccJerk, axis.accJerk), true);
    } else if (c.ResultDecJerk > RoundedUpJerk(axis.decJerk)) {
        Refuse(trial, AxisTrial::DecJerkAboveAxisLimit,
               JerkRefusal("deceleration jerk", c.ResultDecJerk, axis.decJerk), true);
    }
    return trial;
}
