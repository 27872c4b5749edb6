#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPolygon>
#include <QRect>
#include <QString>

// What the chart's picture is drawn on: the pixel-exact off-screen image of
// the window, or a vector painter (an SVG file). The chart draws through this
// interface only, so both receive the same elements in the same order.
class ChartCanvas
{
  public:
    virtual ~ChartCanvas() = default;

    virtual void FillRect(const QRect &rect, const QColor &color) = 0;
    // Lines through the points with a pen of the width; a one-pixel line
    // leaves out the last point, as the platform's line call does.
    virtual void DrawPolyline(const QPolygon &points, const QColor &color, int width) = 0;
    // Text with its baseline's left end at the point.
    virtual void DrawText(QPoint baselineLeft, const QString &text, const QColor &color) = 0;
    virtual QFontMetrics FontMetrics() const = 0;
};
