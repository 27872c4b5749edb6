/*
 * Draws chart fills and lines straight into a 32-bit pixel buffer that it does not own. Each call
 * turns the colour reference into one pixel value for the buffer's format, then leaves clipping
 * and line stepping to FillPixels and DrawPixelPolyline.
 */
#include "chart/pixel_chart_canvas.h"

#include "chart/raster_lines.h"

#include <cstring>

std::uint32_t PixelValue(std::uint32_t colorReference, PixelFormat format)
{
    // Red sits in the low byte: 0x000080FF gives red 255, green 128 and blue 0, so Argb32 yields
    // 0xFFFF8000.
    const auto red = static_cast<std::uint8_t>(colorReference & 0xFF);
    const auto green = static_cast<std::uint8_t>((colorReference >> 8) & 0xFF);
    const auto blue = static_cast<std::uint8_t>((colorReference >> 16) & 0xFF);
    if (format == PixelFormat::Argb32)
        return 0xFF000000u | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
    // The bytes in memory order, whatever the processor's byte order.
    const std::uint8_t bytes[4] = {red, green, blue, 0xFF};
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

PixelChartCanvas::PixelChartCanvas(const PixelImage &image, PixelFormat format,
                                   double pixelRatio)
    : image(image), format(format), pixelRatio(pixelRatio)
{
}

void PixelChartCanvas::FillRect(const ChartRect &rect, std::uint32_t color)
{
    FillPixels(image, rect, PixelValue(color, format));
}

void PixelChartCanvas::DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                                    int width)
{
    // Only the pen is scaled here; the points must already be in the image's own pixels.
    DrawPixelPolyline(image, points, PixelValue(color, format), ScaledPen(width, pixelRatio));
}
