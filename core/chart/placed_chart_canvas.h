#pragma once

#include "chart/chart_canvas.h"

#include <functional>
#include <string>
#include <vector>

// A chart's picture drawn at a place of a larger canvas: every position moves
// by the place's top-left corner. A layer handed over goes in right after the
// picture's first element, the fill of its background (the chart fills its
// background before anything else), so that it lies under the axes, markers
// and curves that follow; it draws onto the larger canvas in that canvas's
// positions.
class PlacedChartCanvas : public ChartCanvas
{
  public:
    PlacedChartCanvas(ChartCanvas &target, ChartPoint origin,
                      std::function<void()> underlay = nullptr);

    void FillRect(const ChartRect &rect, std::uint32_t color) override;
    void DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                      int width) override;
    void DrawText(ChartPoint baselineLeft, const std::string &text, std::uint32_t color) override;
    ChartTextExtent MeasureText(const std::string &text) const override;

  private:
    ChartPoint Placed(ChartPoint point) const { return {point.x + origin.x, point.y + origin.y}; }

    ChartCanvas &target;
    ChartPoint origin;
    std::function<void()> underlay;
};
