#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A BMP file: file header, 40-byte information header, the colour table as
// given, then the pixel rows (each row padded to four bytes), or pixel bytes
// as given when rawPixels is set.
struct BmpSpec {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bits = 24;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> colorTable; // 0x00RRGGBB
    std::vector<std::uint8_t> rawPixels;
    bool useRawPixels = false;
};

std::string MakeBmp(const BmpSpec &spec);
