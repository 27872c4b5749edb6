#pragma once

#include "chart/chart_canvas.h"

#include <QPainter>

// The chart's canvas on a vector painter: every line is one polyline with the
// pen's width and colour, centred on the pixels the image would light.
class VectorChartCanvas : public ChartCanvas
{
  public:
    explicit VectorChartCanvas(QPainter &painter) : painter(painter) {}

    void FillRect(const ChartRect &rect, std::uint32_t color) override;
    void DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                      int width) override;
    void DrawText(ChartPoint baselineLeft, const std::string &text, std::uint32_t color) override;
    ChartTextExtent MeasureText(const std::string &text) const override;

  private:
    QPainter &painter;
};
