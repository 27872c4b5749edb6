#include "chart/raster_lines.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Calls plot for every pixel from `from` up to, not including, `to`.
template <typename Plot> void WalkLine(ChartPoint from, ChartPoint to, Plot plot)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    int x = from.x;
    int y = from.y;
    while (x != to.x || y != to.y) {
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

void DrawThinLine(const PixelImage &image, ChartPoint from, ChartPoint to, std::uint32_t pixel)
{
    WalkLine(from, to, [&](int x, int y) {
        if (image.Contains(x, y))
            image.Row(y)[x] = pixel;
    });
}

void DrawThinPolyline(const PixelImage &image, const std::vector<ChartPoint> &points,
                      std::uint32_t pixel)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawThinLine(image, points[i - 1], points[i], pixel);
}

void DrawWidePolyline(const PixelImage &image, const std::vector<ChartPoint> &points,
                      std::uint32_t pixel, int width)
{
    const int half = width / 2;
    const auto stamp = [&](int x, int y) {
        FillPixels(image, ChartRect{x - half, y - half, width, width}, pixel);
    };
    for (std::size_t i = 1; i < points.size(); ++i)
        WalkLine(points[i - 1], points[i], stamp);
    if (!points.empty())
        stamp(points.back().x, points.back().y);
}

void FillPixels(const PixelImage &image, const ChartRect &rect, std::uint32_t pixel)
{
    const ChartRect inside = image.Clip(rect);
    for (int row = inside.top; row < inside.top + inside.height; ++row) {
        std::uint32_t *line = image.Row(row);
        std::fill(line + inside.left, line + inside.left + inside.width, pixel);
    }
}
