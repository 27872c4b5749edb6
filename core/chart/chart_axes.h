#pragma once

#include "chart/axis_ticks.h"
#include "chart/chart_canvas.h"
#include "chart/chart_colors.h"
#include "chart/chart_geometry.h"
#include "engine/profile_series.h"

#include <cstdint>
#include <string>

// Numeric axes around a chart's picture of one curve, for plots that are
// read off (a printed report): round-number ticks of the time, from 0 to the
// move's total time, and of the curve's values, its largest magnitude either
// side of the zero line; a light grid at the ticks inside the plot, their
// numbers left of and below the picture, the time axis's title under them,
// the plot's title above, and the names of the move's phases between the
// picture's markers. Every position follows the chart's own geometry, so a
// grid line passes through the curve's points of its value and the phases'
// ends meet the markers.
//
// Fit() places the picture in an area of the canvas and leaves room around it
// for the texts, measured in the canvas's font; draw the grid under the
// picture (see PlacedChartCanvas) and the texts after it.
class ChartAxes
{
  public:
    static constexpr std::uint32_t GridColor = RGB(200, 200, 200);

    // Axes for a move of totalTime seconds and a curve stretched to
    // valueScale (its largest magnitude; 0 for a curve that stays at 0),
    // whose picture and texts fill area.
    static ChartAxes Fit(const ChartCanvas &canvas, const ChartRect &area, double totalTime,
                         double valueScale);

    // The picture's layout and its top-left corner on the canvas.
    const ChartLayout &Layout() const { return layout; }
    ChartPoint Origin() const { return origin; }
    const AxisTicks &TimeTicks() const { return timeTicks; }
    const AxisTicks &ValueTicks() const { return valueTicks; }
    // Where a time and a value lie on the canvas.
    int TimeX(double time) const;
    int ValueCanvasY(double value) const;

    // The grid lines at the ticks and a frame around the plot.
    void DrawGrid(ChartCanvas &canvas) const;
    // The plot's title above it, the ticks' numbers and the time axis's title.
    void DrawTexts(ChartCanvas &canvas, const std::string &title, const std::string &timeTitle,
                   std::uint32_t color) const;
    // "ta", "tc" and "td" above the phases of the move that take time and
    // whose names fit between their ends.
    void DrawPhaseNames(ChartCanvas &canvas, const ProfileSeries &series,
                        std::uint32_t color) const;

  private:
    ChartAxes() = default;

    ChartRect area;
    ChartLayout layout;
    ChartPoint origin;
    double totalTime = 0;
    double valueScale = 0;
    int textHeight = 0;
    AxisTicks timeTicks;
    AxisTicks valueTicks;
};
