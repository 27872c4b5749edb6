#include "diagram/vector_chart_canvas.h"

#include <QPen>
#include <QPolygonF>

void VectorChartCanvas::FillRect(const QRect &rect, const QColor &color)
{
    painter.fillRect(rect, color);
}

void VectorChartCanvas::DrawPolyline(const QPolygon &points, const QColor &color, int width)
{
    // Pixel (x, y) covers x to x + 1: a line through its centre lights it.
    const QPolygonF centred = QPolygonF(points).translated(0.5, 0.5);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(centred);
}

void VectorChartCanvas::DrawText(QPoint baselineLeft, const QString &text, const QColor &color)
{
    painter.setPen(color);
    painter.drawText(baselineLeft, text);
}

QFontMetrics VectorChartCanvas::FontMetrics() const { return QFontMetrics(painter.font()); }
