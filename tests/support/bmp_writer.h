#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A BMP file: file header, information header of headerSize bytes (40, or
// 108 and 124 for the V4 and V5 headers, which hold the colour masks), the
// colour masks after a 40-byte header with bit fields, the colour table as
// given, zeros up to pixelOffset when that lies further, then the pixel rows
// (each row padded to four bytes), or pixel bytes as given when rawPixels is
// set.
struct BmpSpec {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bits = 24;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> colorTable; // 0x00RRGGBB
    std::vector<std::uint8_t> rawPixels;
    bool useRawPixels = false;
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;           // 1 RLE8, 2 RLE4, 3 bit fields
    std::array<std::uint32_t, 3> masks = {}; // red, green, blue
    std::uint32_t pixelOffset = 0;           // 0: right after the colour table
};

std::string MakeBmp(const BmpSpec &spec);
