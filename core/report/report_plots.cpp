/*
 * Draws a chart's curves as separate plots in a grid of two columns, or a single line of text when
 * there is no valid profile. Each plot is drawn from an adjusted copy of the chart, first the
 * picture through a canvas placed inside the axes, then the axes' texts and phase names directly
 * on the report's canvas.
 */
#include "report/report_plots.h"

#include "chart/chart_axes.h"
#include "chart/chart_description.h"
#include "chart/placed_chart_canvas.h"

#include <cstddef>

namespace {

// Pixels between the plots.
constexpr int kPlotGap = 16;
constexpr int kWhiteColorSet = 1;

// The chart as one curve's plot shows it: the phases' times are named above
// the plot, not written across the curve's lower half.
ProfileChart PlotChart(const ProfileChart &chart, int curve)
{
    // Working on a copy leaves the caller's colours, visible curves and labels as they were.
    ProfileChart plot = chart;
    plot.SetColorSet(kWhiteColorSet);
    for (int other = 0; other < CurveCount; ++other)
        plot.SetCurveVisible(other, other == curve);
    plot.SetCurveHighlighted(curve, true);
    plot.SetTimeMarkers(true);
    for (std::size_t phase = 1; phase <= 3; ++phase)
        plot.labels[phase].clear();
    return plot;
}

void DrawPlot(ChartCanvas &canvas, const ChartRect &cell, const ProfileChart &chart, int curve)
{
    const ProfileChart plot = PlotChart(chart, curve);
    const ChartAxes axes = ChartAxes::Fit(canvas, cell, chart.series->TotalTime,
                                          chart.scales.scale[static_cast<std::size_t>(curve)]);
    // The callback holds axes and canvas by reference; both outlive placed.
    PlacedChartCanvas placed(canvas, axes.Origin(), [&] { axes.DrawGrid(canvas); });
    plot.DrawPicture(placed, axes.Layout());
    axes.DrawTexts(canvas, CurveTitle(chart, curve), chart.labels[0], plot.axisColor);
    axes.DrawPhaseNames(canvas, *chart.series, plot.axisColor);
}

} // namespace

const char *const NoProfileToPlot = "No profile calculated for the table as it stands.";

void DrawReportPlots(ChartCanvas &canvas, const ChartRect &area, const ProfileChart &chart)
{
    const ChartColors &colors = ChartColorSet(kWhiteColorSet);
    canvas.FillRect(area, colors.background);
    // This check must come before the plots, because DrawPlot dereferences chart.series.
    if (chart.dataValid != 1 || !chart.series) {
        const ChartTextExtent extent = canvas.MeasureText(NoProfileToPlot);
        // With a text height of 14 and a descent of 3, the text is placed 11 below the area's top.
        canvas.DrawText({area.left, area.top + extent.height - extent.descent}, NoProfileToPlot,
                        colors.axis);
        return;
    }
    // An area 816 wide gives plots of 400, the second column starting 416 from the left; an odd
    // pixel stays free at the right.
    const int width = (area.width - kPlotGap) / 2;
    const int height = (area.height - kPlotGap) / 2;
    for (int curve = 0; curve < CurveCount; ++curve) {
        const ChartRect cell{area.left + (curve % 2) * (width + kPlotGap),
                             area.top + (curve / 2) * (height + kPlotGap), width, height};
        DrawPlot(canvas, cell, chart, curve);
    }
}
