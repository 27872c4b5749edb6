#pragma once

#include "engine/mode1_inputs.h"
#include "engine/mode2_inputs.h"
#include "engine/profile_calculator.h"

#include <memory>
#include <optional>
#include <string>

// One axis of a coordinated move (see CoordinateAxes).
struct CoordinatedAxis {
    Mode1Inputs mode1;                // as given
    std::optional<double> mode1Time;  // s, its own Mode 1 move's; none when Mode 1 refused it
    Mode2Inputs mode2;                // at the common time, when there is one
    // Its Mode 2 calculation of mode2; null without a common time.
    std::unique_ptr<ProfileCalculator> calculator;
    bool joined = false; // moves in the common time within its limits
    // When not joined: the refusing check's code (the calculator's, or an
    // AxisTrial code) and why, Windows-1252.
    int failureCode = 0;
    std::string refusal;
    // Joined, with the leading axis joined too: the largest departure of its
    // distance from the leading axis's scaled to its distance, units.
    std::optional<double> pathDeviation;
};
