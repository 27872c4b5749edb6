#pragma once

#include <cstdint>
#include <vector>

// An image decoded for drawing: rows from the top, 0xAARRGGBB pixels, each
// either opaque or wholly transparent (0), so they are also premultiplied.
struct DibPixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> argb;
    bool opaque = true; // false: some pixels may be transparent
};

// The opaque colour of a colour-table index; indices past the table are black.
inline std::uint32_t PaletteColour(const std::vector<std::uint32_t> &palette, std::uint32_t index)
{
    return 0xFF000000u | (index < palette.size() ? palette[index] : 0u);
}
