/*
 * Draws one-pixel lines with an integer error term that decides at each pixel whether to step in
 * x, in y or in both.
 */
#include "platform/thin_line.h"

#include <cstdlib>

void DrawThinLine(QImage &image, QPoint from, QPoint to, QRgb color)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    const QRect bounds = image.rect();
    int error = dx + dy;
    int x = from.x();
    int y = from.y();
    while (x != to.x() || y != to.y()) {
        // Tested per pixel rather than by clipping the ends, so the visible part keeps the steps
        // of the whole line.
        if (bounds.contains(x, y))
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] = color;
        // From (0,0) to (1,3), error starts at -2 and the plotted pixels are (0,0), (0,1) and
        // (1,2).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void DrawThinPolyline(QImage &image, const QPolygon &points, QRgb color)
{
    for (int i = 1; i < points.size(); ++i)
        DrawThinLine(image, points[i - 1], points[i], color);
}
