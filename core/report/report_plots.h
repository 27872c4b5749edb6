#pragma once

#include "chart/chart_canvas.h"
#include "chart/profile_chart.h"

// The plots of a printed report: each of the four curves of the chart's
// profile in a plot of its own - the chart's own picture of that curve alone,
// in the white colour set with the phases' ends marked, inside numeric axes
// with the curve's name and unit, a grid and the phases' names - jerk and
// acceleration above speed and distance. Without a profile the area holds
// NoProfileToPlot instead.
void DrawReportPlots(ChartCanvas &canvas, const ChartRect &area, const ProfileChart &chart);

extern const char *const NoProfileToPlot;
