#pragma once

#include "chart/pixel_chart_canvas.h"

#include <QImage>
#include <QPainter>

// The chart's canvas on an image: fills and lines through the core's
// pixel-exact rasteriser, texts through a painter without antialiasing. At a
// pixel ratio above 1 the image holds device pixels and the texts are written
// in the painter's font scaled by the ratio, as the window shows its own texts
// there.
class RasterChartCanvas : public PixelChartCanvas
{
  public:
    explicit RasterChartCanvas(QImage &image, double pixelRatio = 1);

    void DrawText(ChartPoint baselineLeft, const std::string &text, std::uint32_t color) override;
    ChartTextExtent MeasureText(const std::string &text) const override;

  private:
    QPainter painter;
};
