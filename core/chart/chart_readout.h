#pragma once

#include "chart/chart_geometry.h"

#include <array>
#include <optional>
#include <string>

// The values under the pointer, as the diagram window's readout fields show
// them: the time with four decimals ("%0.4f"), jerk and acceleration without
// decimals ("%0.0f"), speed and distance with six ("%f").
struct ChartReadout {
    std::string time;
    std::array<std::string, CurveCount> values; // jerk, acceleration, speed, distance
};

// The readout for the pointer at x of a chart client area clientWidth pixels
// wide (the sample of ComputeReadoutSample); nothing where that gives none or
// the series holds no such sample.
std::optional<ChartReadout> ComputeChartReadout(const ProfileSeries &series, int x,
                                                int clientWidth);
