#pragma once

#include "dib/dib_pixels.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Expands run-length encoded pixel data, RLE8 (bits 8) or RLE4 (bits 4), into
// image, whose size is set and whose pixels are all transparent. The data
// holds rows from the bottom. Pixels the data skips (by a delta, an end of
// line, the end of the bitmap, or data ending early) stay transparent; runs
// past the end of a row are cut there. Every pixel is written at most once,
// and never outside the image.
void DecodeRle(const std::uint8_t *data, std::size_t size, unsigned bits,
               const std::vector<std::uint32_t> &palette, DibPixels &image);
