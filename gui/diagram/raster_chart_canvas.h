#pragma once

#include "chart/pixel_chart_canvas.h"

#include <QImage>
#include <QPainter>

// The chart's canvas on an image: fills and lines through the core's
// pixel-exact rasteriser, texts through a painter without antialiasing.
class RasterChartCanvas : public PixelChartCanvas
{
  public:
    explicit RasterChartCanvas(QImage &image);

    void DrawText(ChartPoint baselineLeft, const std::string &text, std::uint32_t color) override;
    ChartTextExtent MeasureText(const std::string &text) const override;

  private:
    QPainter painter;
};
