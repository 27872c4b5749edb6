#include "diagram/raster_chart_canvas.h"

#include "platform/raster_lines.h"

RasterChartCanvas::RasterChartCanvas(QImage &image) : image(image), painter(&image) {}

void RasterChartCanvas::FillRect(const QRect &rect, const QColor &color)
{
    painter.fillRect(rect, color);
}

void RasterChartCanvas::DrawPolyline(const QPolygon &points, const QColor &color, int width)
{
    if (width <= 1)
        DrawThinPolyline(image, points, color.rgb());
    else
        DrawWidePolyline(image, points, color.rgb(), width);
}

void RasterChartCanvas::DrawText(QPoint baselineLeft, const QString &text, const QColor &color)
{
    painter.setPen(color);
    painter.drawText(baselineLeft, text);
}

QFontMetrics RasterChartCanvas::FontMetrics() const { return QFontMetrics(painter.font()); }
