#include "diagram/raster_chart_canvas.h"

#include "diagram/chart_text.h"

namespace {

// The image's pixels for the core's lines; the painter is begun afterwards on
// the same, no longer shared, pixels.
PixelImage PixelsOf(QImage &image)
{
    return PixelImage{reinterpret_cast<std::uint32_t *>(image.bits()), image.width(),
                      image.height(), image.bytesPerLine() / 4};
}

} // namespace

RasterChartCanvas::RasterChartCanvas(QImage &image, double pixelRatio)
    : PixelChartCanvas(PixelsOf(image), PixelFormat::Argb32, pixelRatio), painter(&image)
{
    if (pixelRatio != 1)
        painter.setFont(ScaledChartFont(painter.font(), pixelRatio));
}

void RasterChartCanvas::DrawText(ChartPoint baselineLeft, const std::string &text,
                                 std::uint32_t color)
{
    DrawChartText(painter, baselineLeft, text, color);
}

ChartTextExtent RasterChartCanvas::MeasureText(const std::string &text) const
{
    return MeasureChartText(painter.font(), text);
}
