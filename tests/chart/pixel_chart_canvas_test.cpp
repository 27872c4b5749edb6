/*
 * Checks which pixels fills and lines set in a buffer, for two pixel formats and for a canvas with
 * a pixel ratio of 2. The drawing tests own the buffer, let the canvas write to it through a
 * PixelImage and compare all of it, so a stray pixel fails like a missing one. Drawing order
 * counts, because the lines overwrite the blue fill.
 */
#include "chart/pixel_chart_canvas.h"

#include "gridcore/cgx_style.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The pixel canvas with texts left out: these tests look at fills and lines.
class TextlessCanvas : public PixelChartCanvas
{
  public:
    using PixelChartCanvas::PixelChartCanvas;
    void DrawText(ChartPoint, const std::string &, std::uint32_t) override {}
    ChartTextExtent MeasureText(const std::string &) const override { return {}; }
};

TEST(PixelValue, PutsTheColourWhereEachFormatWantsIt)
{
    const std::uint32_t orange = RGB(0xFF, 0x80, 0x10);
    EXPECT_EQ(PixelValue(orange, PixelFormat::Argb32), 0xFFFF8010u);
    const std::uint32_t pixel = PixelValue(orange, PixelFormat::Rgba8888);
    unsigned char bytes[4];
    // Argb32 is compared as a number, this format byte by byte as it lies in memory, so the
    // expectation does not depend on the machine's byte order.
    std::memcpy(bytes, &pixel, sizeof bytes);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0x80);
    EXPECT_EQ(bytes[2], 0x10);
    EXPECT_EQ(bytes[3], 0xFF);
}

TEST(PixelChartCanvas, FillsAndDrawsLinesOfEitherWidth)
{
    std::vector<std::uint32_t> buffer(6 * 5, 0);
    TextlessCanvas canvas(PixelImage{buffer.data(), 6, 5, 6}, PixelFormat::Argb32);
    canvas.FillRect({0, 0, 6, 5}, RGB(0, 0, 255));
    canvas.DrawPolyline({{0, 0}, {5, 0}}, RGB(255, 255, 255), 1);
    // The thin line above leaves out its end, so x 5 stays blue. The 3-pixel pen includes both
    // ends and reaches one pixel further each way: x 0 to 4, y 2 to 4.
    canvas.DrawPolyline({{1, 3}, {3, 3}}, RGB(255, 0, 0), 3);
    const std::uint32_t b = 0xFF0000FFu, w = 0xFFFFFFFFu, r = 0xFFFF0000u;
    const std::vector<std::uint32_t> expected{
        w, w, w, w, w, b, //
        b, b, b, b, b, b, //
        r, r, r, r, r, b, //
        r, r, r, r, r, b, //
        r, r, r, r, r, b, //
    };
    EXPECT_EQ(buffer, expected);
}

// At 200 % the canvas's pixels are device pixels: positions stay as given,
// while a one-pixel pen covers 2 x 2 device pixels and a highlighted curve's
// three-pixel pen 6 x 6, centred on the logical pixel the point stands for.
TEST(PixelChartCanvas, WidensPensAtItsPixelRatio)
{
    std::vector<std::uint32_t> buffer(10 * 10, 0);
    TextlessCanvas canvas(PixelImage{buffer.data(), 10, 10, 10}, PixelFormat::Argb32, 2);
    EXPECT_EQ(canvas.PixelRatio(), 2);
    canvas.FillRect({0, 0, 10, 10}, RGB(0, 0, 255));
    canvas.DrawPolyline({{0, 0}, {4, 0}}, RGB(255, 255, 255), 1);
    // The 6 x 6 square begins 2 pixels left of and above its point, so x 4 and 5 cover 2 to 8
    // together and y 6 covers 4 to 9.
    canvas.DrawPolyline({{4, 6}, {5, 6}}, RGB(255, 0, 0), 3);
    const std::uint32_t b = 0xFF0000FFu, w = 0xFFFFFFFFu, r = 0xFFFF0000u;
    const std::vector<std::uint32_t> expected{
        w, w, w, w, w, b, b, b, b, b, //
        w, w, w, w, w, b, b, b, b, b, //
        b, b, b, b, b, b, b, b, b, b, //
        b, b, b, b, b, b, b, b, b, b, //
        b, b, r, r, r, r, r, r, r, b, //
        b, b, r, r, r, r, r, r, r, b, //
        b, b, r, r, r, r, r, r, r, b, //
        b, b, r, r, r, r, r, r, r, b, //
        b, b, r, r, r, r, r, r, r, b, //
        b, b, r, r, r, r, r, r, r, b, //
    };
    EXPECT_EQ(buffer, expected);
}

} // namespace
