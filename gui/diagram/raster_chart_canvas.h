#pragma once

#include "diagram/chart_canvas.h"

#include <QImage>
#include <QPainter>

// The chart's canvas on an image: lines through the program's own pixel-exact
// rasteriser, fills and texts through a painter without antialiasing.
class RasterChartCanvas : public ChartCanvas
{
  public:
    explicit RasterChartCanvas(QImage &image);

    void FillRect(const QRect &rect, const QColor &color) override;
    void DrawPolyline(const QPolygon &points, const QColor &color, int width) override;
    void DrawText(QPoint baselineLeft, const QString &text, const QColor &color) override;
    QFontMetrics FontMetrics() const override;

  private:
    QImage &image;
    QPainter painter;
};
