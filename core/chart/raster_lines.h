#pragma once

#include "chart/chart_canvas.h"
#include "chart/pixel_image.h"

#include <cstdint>
#include <vector>

// Lines drawn pixel by pixel, so that every pixel lies where the platform's
// line call puts it; pixels outside the image are skipped. (A painter's own
// aliased lines start half a pixel off on diagonals, and its wide lines with
// round caps cost milliseconds for a curve of 2000 segments.)

// A one-pixel line: the start point is drawn, the end point is left out, the
// pixels between follow Bresenham's steps.
void DrawThinLine(const PixelImage &image, ChartPoint from, ChartPoint to, std::uint32_t pixel);

// Consecutive lines through the points; the last point is left out.
void DrawThinPolyline(const PixelImage &image, const std::vector<ChartPoint> &points,
                      std::uint32_t pixel);

// A line of an odd width: a width x width block centred on every pixel of the
// one-pixel line, end point included, so that consecutive segments join.
void DrawWidePolyline(const PixelImage &image, const std::vector<ChartPoint> &points,
                      std::uint32_t pixel, int width);

// Every pixel of rect that lies in the image.
void FillPixels(const PixelImage &image, const ChartRect &rect, std::uint32_t pixel);
