/*
 * Turns the chart's drawing calls into operations on a painter that the caller owns and must keep
 * alive as long as the canvas. Text is measured in the painter's current font, so a font change
 * belongs before any measuring.
 */
#include "diagram/vector_chart_canvas.h"

#include "diagram/chart_text.h"
#include "platform/color_reference.h"

#include <QPen>
#include <QPolygonF>

void VectorChartCanvas::FillRect(const ChartRect &rect, std::uint32_t color)
{
    painter.fillRect(QRect(rect.left, rect.top, rect.width, rect.height), ToQColor(color));
}

void VectorChartCanvas::DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                                     int width)
{
    // Pixel (x, y) covers x to x + 1: a line through its centre lights it.
    QPolygonF centred;
    centred.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint &point : points)
        centred << QPointF(point.x + 0.5, point.y + 0.5);
    // Square caps add half the width at each end: a line of width 1 from 3.5 to 8.5 covers 3 to 9,
    // so both end pixels are full.
    painter.setPen(QPen(ToQColor(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(centred);
}

void VectorChartCanvas::DrawText(ChartPoint baselineLeft, const std::string &text,
                                 std::uint32_t color)
{
    DrawChartText(painter, baselineLeft, text, color);
}

ChartTextExtent VectorChartCanvas::MeasureText(const std::string &text) const
{
    return MeasureChartText(painter.font(), text);
}
