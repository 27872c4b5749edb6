#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A pixel position of the chart's client area: x grows to the right, y
// downwards.
struct ChartPoint {
    int x = 0;
    int y = 0;
};

// The pixels from (left, top) to (left + width - 1, top + height - 1).
struct ChartRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What a text takes in the canvas's font: its width and the font's line
// height and descent (the pixels below the baseline), all in whole pixels.
struct ChartTextExtent {
    int width = 0;
    int height = 0;
    int descent = 0;
};

// What the chart's picture is drawn on: the window's pixel-exact image, a
// vector painter (an SVG file) or the browser's canvas. The chart draws
// through this interface only, so every canvas receives the same elements in
// the same order. Colours are colour references (red in the low byte, then
// green, then blue); texts are Windows-1252 bytes.
//
// Positions, lengths and text extents are in the canvas's own pixels; pen
// widths are in logical pixels (1, or 3 for a highlighted curve), which a
// canvas of several device pixels per logical pixel widens to match.
class ChartCanvas
{
  public:
    virtual ~ChartCanvas() = default;

    // Device pixels per logical pixel: the chart lays itself out at this
    // ratio. Files and the vector painter draw at 1.
    virtual double PixelRatio() const { return 1; }

    virtual void FillRect(const ChartRect &rect, std::uint32_t color) = 0;
    // Lines through the points with a pen of the width; a one-pixel line
    // leaves out the last point, as the platform's line call does.
    virtual void DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                              int width) = 0;
    // Text with its baseline's left end at the point.
    virtual void DrawText(ChartPoint baselineLeft, const std::string &text,
                          std::uint32_t color) = 0;
    // Measured in the font DrawText writes with; the chart places the labels
    // by it.
    virtual ChartTextExtent MeasureText(const std::string &text) const = 0;
};
