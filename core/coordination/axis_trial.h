#pragma once

#include "engine/mode1_inputs.h"
#include "engine/mode2_inputs.h"
#include "engine/profile_calculator.h"

#include <memory>
#include <string>

// One axis's Mode 2 calculation at a common time, judged against the axis's
// own limits: Mode 2 keeps the velocity within the maximum velocity and both
// accelerations within the one maximum acceleration it is given, which may
// be the higher of the axis's two; it sets the jerks the phase times need,
// which may reach the axis's own jerks rounded up as Mode 2 rounds every
// jerk.
struct AxisTrial {
    // Codes beyond those of the calculator (ProfileCalculator::FailureCodes):
    // an acceleration or a jerk above the axis's own.
    enum Codes : int {
        AccJerkAboveAxisLimit = 16,
        DecJerkAboveAxisLimit = 17,
        AccelerationAboveAxisLimit = 18,
        DecelerationAboveAxisLimit = 19,
    };

    std::unique_ptr<ProfileCalculator> calculator; // the Mode 2 calculation
    bool joined = false;                           // calculated, within the axis's limits
    bool wantsMoreTime = false; // refused for something a longer time lowers
    int failureCode = 0;        // when not joined: the calculator's code, or one of Codes
    std::string refusal;        // when not joined: why, Windows-1252
};

AxisTrial TryAxis(const Mode1Inputs &axis, const Mode2Inputs &inputs);
