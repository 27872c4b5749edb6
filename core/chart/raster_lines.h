#pragma once

#include "chart/chart_canvas.h"
#include "chart/pixel_image.h"

#include <cstdint>
#include <vector>

// Lines drawn pixel by pixel, so that every pixel lies where the platform's
// line call puts it; pixels outside the image are skipped. (A painter's own
// aliased lines start half a pixel off on diagonals, and its wide lines with
// round caps cost milliseconds for a curve of 2000 segments.)

// A square pen: size x size pixels set with its top-left corner `offset`
// pixels left of and above each pixel of the line. A one-pixel pen of the
// platform leaves out a line's end point; a wide one draws it, so that
// consecutive segments join.
struct PixelPen {
    int size = 1;
    int offset = 0;
    bool endDrawn = false;
};

// The pen for a line `width` logical pixels wide at `ratio` device pixels per
// logical pixel: it covers the device pixels of the logical pixels that the
// line covers (the one under each point, and for width 3 one more on either
// side), rounded as the layout rounds lengths. At ratio 1 the platform's pen
// of that width.
PixelPen ScaledPen(int width, double ratio);

// Consecutive lines through the points: the pen set on every pixel of each
// line's Bresenham steps, from its start up to, not including, its end; the
// last point too when the pen draws ends.
void DrawPixelPolyline(const PixelImage &image, const std::vector<ChartPoint> &points,
                       std::uint32_t pixel, const PixelPen &pen);

// Every pixel of rect that lies in the image.
void FillPixels(const PixelImage &image, const ChartRect &rect, std::uint32_t pixel);
