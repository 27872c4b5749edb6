#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

// A Windows bitmap (BMP) file held in memory: its bitmap information (the
// header and colour table after the 14-byte file header) and its pixel data.
class CDib
{
  public:
    // An image decoded for drawing: rows from the top, 0xAARRGGBB pixels.
    struct Pixels {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint32_t> argb;
    };

    virtual ~CDib() = default;

    // Reads a whole BMP file from its start; returns the file's length, or 0
    // (nothing loaded) when it is no BMP or shorter than its header promises.
    std::uint32_t LoadFromFile(std::FILE *file);
    // The same for a file's bytes.
    std::uint32_t LoadFromBytes(std::string_view file);
    // The logical palette of a 1-, 4- or 8-bit image (or of its colours-used
    // count): red, green, blue of each colour-table entry; entries the file
    // does not hold are black. False when nothing is loaded.
    bool BuildPalette();
    void Release();

    bool IsLoaded() const { return !info.empty(); }
    std::uint32_t GetImageWidth() const;
    std::uint32_t GetImageHeight() const;
    const std::vector<std::uint32_t> &Palette() const { return palette; } // 0x00RRGGBB

    // The image as pixels: uncompressed 1, 4, 8, 16, 24 or 32 bits, bottom-up
    // or top-down. Nothing unless the pixel data holds every row the header
    // promises.
    std::optional<Pixels> Decode() const;

  private:
    std::uint32_t InfoWord(std::size_t at, std::size_t size) const;

    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> info; // bitmap information, zero-filled beyond the file's bytes
    std::vector<std::uint32_t> palette;
};
