#pragma once

#include "diagram/chart_canvas.h"

#include <QPainter>

// The chart's canvas on a vector painter: every line is one polyline with the
// pen's width and colour, centred on the pixels the image would light.
class VectorChartCanvas : public ChartCanvas
{
  public:
    explicit VectorChartCanvas(QPainter &painter) : painter(painter) {}

    void FillRect(const QRect &rect, const QColor &color) override;
    void DrawPolyline(const QPolygon &points, const QColor &color, int width) override;
    void DrawText(QPoint baselineLeft, const QString &text, const QColor &color) override;
    QFontMetrics FontMetrics() const override;

  private:
    QPainter &painter;
};
