#pragma once

#include "chart/chart_geometry.h"
#include "gridcore/cgx_style.h"

#include <array>
#include <cstdint>
#include <string>

// The chart's colours as colour references (red in the low byte).
struct ChartColors {
    std::uint32_t background = 0;
    std::array<std::uint32_t, CurveCount> curves{}; // jerk, acceleration, speed, distance
    std::uint32_t axis = 0;                         // axes, arrow, markers and label texts
};

// The plain blue of a chart that has not received a profile yet, whatever the
// colour set.
constexpr std::uint32_t kChartEmptyBlue = RGB(0, 0, 255);

// Set 1: white background, black axes, blue jerk and dark red acceleration.
// Any other number gives the standard set 0: blue background, white axes,
// light grey jerk and yellow acceleration. Speed is red and distance green in
// both.
const ChartColors &ChartColorSet(int set);

// "#rrggbb", as style sheets and SVG write a colour.
std::string ColorHexText(std::uint32_t colorReference);
