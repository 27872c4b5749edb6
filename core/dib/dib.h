#pragma once

#include "dib/dib_pixels.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

// A Windows bitmap (BMP) file held in memory: the 14-byte file header, the
// bitmap information (an information header of at least 40 bytes, then the
// colour table) and the pixel data from the file header's pixel-data offset.
// No allocation failure escapes: the operation then fails instead.
class CDib
{
  public:
    using Pixels = DibPixels;

    // Images larger than this, decoded at four bytes a pixel, are refused on
    // loading, after reading no more than the file's first 64 KiB.
    static constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t{64} << 20;

    virtual ~CDib() = default;

    // Reads a whole BMP file from its start; returns the file's length, or 0
    // (nothing loaded) when it is no BMP, shorter than its information header,
    // has its pixel-data offset past its end, or holds a refused image.
    std::uint32_t LoadFromFile(std::FILE *file);
    // The same for a file's bytes.
    std::uint32_t LoadFromBytes(std::string_view file);
    // The logical palette of a 1-, 4- or 8-bit image (or of its colours-used
    // count): red, green, blue of each colour-table entry, the table starting
    // right after the information header (and after the three colour masks of
    // a 40-byte one with bit fields); entries the file does not hold before
    // the pixel data are black. False when nothing is loaded.
    bool BuildPalette();
    void Release();

    bool IsLoaded() const { return !bytes.empty(); }
    std::uint32_t GetImageWidth() const;
    std::uint32_t GetImageHeight() const;
    const std::vector<std::uint32_t> &Palette() const { return palette; } // 0x00RRGGBB

    // The image as pixels: uncompressed 1, 4, 8, 16, 24 or 32 bits, bottom-up
    // or top-down (then every row the header promises must be there); 16 or
    // 32 bits with bit fields; RLE8 or RLE4, bottom-up (pixels they skip are
    // transparent). Nothing for any other image.
    std::optional<Pixels> Decode() const;

  private:
    std::uint32_t Read(std::FILE *file);
    std::uint32_t Keep(std::vector<std::uint8_t> file);
    std::optional<Pixels> DecodeLoaded() const;
    bool DecodeRows(Pixels &image, bool topDown) const;
    // A little-endian field of the information header; 0 past the file's end.
    std::uint32_t InfoWord(std::size_t at, std::size_t size) const;
    std::size_t ColourTableStart() const;

    std::vector<std::uint8_t> bytes; // the whole file
    std::size_t pixelOffset = 0;
    std::vector<std::uint32_t> palette;
};
