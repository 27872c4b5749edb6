#pragma once

#include "chart/chart_canvas.h"

#include <functional>
#include <string>

// The chart as an SVG document: every element the chart draws becomes one
// element of the file, in the same order and at the same pixel positions as
// on the window's image (a rectangle per fill, a polyline per curve or axis
// with its pen width, a text per label). Lines run through the centres of
// their pixels, with square ends, as the window's vector canvas draws them.
// Texts are measured by the front end, which knows the font they are written
// in.
class SvgChartCanvas : public ChartCanvas
{
  public:
    using TextMeasure = std::function<ChartTextExtent(const std::string &text)>;

    // A picture of width x height pixels whose texts are written in the font
    // family at the pixel size; measure gives their extents in that font.
    SvgChartCanvas(int width, int height, std::string fontFamily, int fontPixelSize,
                   TextMeasure measure);

    void FillRect(const ChartRect &rect, std::uint32_t color) override;
    void DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                      int width) override;
    void DrawText(ChartPoint baselineLeft, const std::string &text, std::uint32_t color) override;
    ChartTextExtent MeasureText(const std::string &text) const override;

    // The document so far, closed: UTF-8.
    std::string Document() const;

  private:
    std::string header;
    std::string elements;
    std::string fontFamily;
    int fontPixelSize;
    TextMeasure measure;
};
