#include "chart/raster_lines.h"

#include "chart/chart_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Calls plot for every pixel from `from` up to, not including, `to`.
template <typename Plot> void WalkLine(ChartPoint from, ChartPoint to, Plot &plot)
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

// Sets the pen's square at each pixel handed to it. The square at a pixel
// next to the previous one adds only its leading column and row to what is
// set already, so a wide pen costs its width per step, not its area.
class PenStamp
{
  public:
    PenStamp(const PixelImage &image, const PixelPen &pen, std::uint32_t pixel)
        : image(image), pen(pen), pixel(pixel)
    {
    }

    void operator()(int x, int y)
    {
        const int left = x - pen.offset;
        const int top = y - pen.offset;
        const int dx = x - previous.x;
        const int dy = y - previous.y;
        if (!started || std::abs(dx) > 1 || std::abs(dy) > 1) {
            FillPixels(image, ChartRect{left, top, pen.size, pen.size}, pixel);
        } else {
            if (dx != 0)
                FillPixels(image, ChartRect{dx > 0 ? left + pen.size - 1 : left, top, 1, pen.size},
                           pixel);
            if (dy != 0)
                FillPixels(image, ChartRect{left, dy > 0 ? top + pen.size - 1 : top, pen.size, 1},
                           pixel);
        }
        previous = ChartPoint{x, y};
        started = true;
    }

  private:
    const PixelImage &image;
    const PixelPen &pen;
    std::uint32_t pixel;
    ChartPoint previous;
    bool started = false;
};

} // namespace

PixelPen ScaledPen(int width, double ratio)
{
    PixelPen pen;
    pen.size = std::max(1, DevicePixels(width, ratio));
    pen.offset = DevicePixels(width / 2, ratio);
    pen.endDrawn = width > 1;
    return pen;
}

void DrawPixelPolyline(const PixelImage &image, const std::vector<ChartPoint> &points,
                       std::uint32_t pixel, const PixelPen &pen)
{
    PenStamp stamp(image, pen, pixel);
    for (std::size_t i = 1; i < points.size(); ++i)
        WalkLine(points[i - 1], points[i], stamp);
    if (pen.endDrawn && !points.empty())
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
