#pragma once

#include "chart/chart_canvas.h"
#include "chart/pixel_image.h"

#include <cstdint>

// How a colour lies in a 32-bit pixel: Argb32 is the value 0xFFRRGGBB (the
// window's images), Rgba8888 the bytes red, green, blue, 255 in memory (a
// browser canvas's image data).
enum class PixelFormat { Argb32, Rgba8888 };

// The opaque pixel of a colour reference in the format.
std::uint32_t PixelValue(std::uint32_t colorReference, PixelFormat format);

// The chart's canvas on pixels: fills and lines pixel-exact, so every front
// end that draws through it shows the window's picture. Texts need a font:
// the front end's canvas derives from this one and writes and measures them
// in its pixels (a font scaled by the ratio).
//
// At a ratio above 1 the image holds the screen's device pixels: the chart
// lays itself out in them and the pens widen (ScaledPen), so that a curve
// steps by one device pixel instead of being an enlarged picture.
class PixelChartCanvas : public ChartCanvas
{
  public:
    PixelChartCanvas(const PixelImage &image, PixelFormat format, double pixelRatio = 1);

    double PixelRatio() const override { return pixelRatio; }
    void FillRect(const ChartRect &rect, std::uint32_t color) override;
    void DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                      int width) override;

  private:
    PixelImage image;
    PixelFormat format;
    double pixelRatio;
};
