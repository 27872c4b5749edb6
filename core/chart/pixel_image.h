#pragma once

#include "chart/chart_canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// 32-bit pixels that someone else owns, row after row: the window's image or
// the browser's pixel buffer. A pixel value is written as it is; which byte
// is red is the owner's business.
struct PixelImage {
    std::uint32_t *pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // pixels from the start of one row to the next

    std::uint32_t *Row(int y) const { return pixels + stride * y; }
    // The part of rect inside the image; empty (width and height 0) when none is.
    ChartRect Clip(const ChartRect &rect) const
    {
        const int left = std::max(rect.left, 0);
        const int top = std::max(rect.top, 0);
        const int right = std::min(rect.left + rect.width, width);
        const int bottom = std::min(rect.top + rect.height, height);
        if (right <= left || bottom <= top)
            return ChartRect{left, top, 0, 0};
        return ChartRect{left, top, right - left, bottom - top};
    }
};
