/*
 * Draws lines by stepping from pixel to pixel with integer arithmetic and writing the colour
 * straight into the image's scan lines. One walker serves both widths: the thin line sets a single
 * pixel per step, the wide one fills a block. The scan lines are accessed as QRgb, so the image
 * must have a 32-bit format.
 */
#include "platform/raster_lines.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Calls plot for every pixel from `from` up to, not including, `to`.
template <typename Plot> void WalkLine(QPoint from, QPoint to, Plot plot)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    // From (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2; the walk plots (0,0), (1,0)
    // and (2,1), then stops at (3,1).
    int error = dx + dy;
    int x = from.x();
    int y = from.y();
    while (x != to.x() || y != to.y()) {
        plot(x, y);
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

} // namespace

void DrawThinLine(QImage &image, QPoint from, QPoint to, QRgb color)
{
    const QRect bounds = image.rect();
    WalkLine(from, to, [&](int x, int y) {
        if (bounds.contains(x, y))
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] = color;
    });
}

void DrawThinPolyline(QImage &image, const QPolygon &points, QRgb color)
{
    for (int i = 1; i < points.size(); ++i)
        DrawThinLine(image, points[i - 1], points[i], color);
}

void DrawWidePolyline(QImage &image, const QPolygon &points, QRgb color, int width)
{
    const int half = width / 2;
    const QRect bounds = image.rect();
    const auto stamp = [&](int x, int y) {
        // Width 3 covers x - 1 to x + 1. A block wholly outside the image gives an empty
        // rectangle, whose bottom lies above its top, so no row is filled.
        const QRect block = QRect(x - half, y - half, width, width).intersected(bounds);
        for (int row = block.top(); row <= block.bottom(); ++row) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(row));
            std::fill(line + block.left(), line + block.right() + 1, color);
        }
    };
    for (int i = 1; i < points.size(); ++i)
        WalkLine(points[i - 1], points[i], stamp);
    // The walks leave out the last point, so it gets its own block; a polyline of one point, or of
    // equal points, still shows as one block.
    if (!points.isEmpty())
        stamp(points.back().x(), points.back().y());
}
