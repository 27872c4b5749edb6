/*
 * Builds BMP files in memory for tests from the fields of a BmpSpec. MakeBmp works out the pixels
 * and the information header first, because the file header in front needs their sizes. Header
 * fields are written as given, so a spec can also describe an inconsistent image.
 */
#include "support/bmp_writer.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::uint32_t kBitFields = 3;

// Writes the low bytes first, as BMP requires: 0x1234 in two bytes gives 34 12.
void Put(std::string &out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

void PutMasks(std::string &out, const BmpSpec &spec)
{
    for (std::uint32_t mask : spec.masks)
        Put(out, mask, 4);
}

// The information header: the 40-byte part, then for longer ones the masks
// and zeros.
std::string InfoHeader(const BmpSpec &spec, std::size_t pixelBytes)
{
    std::string out;
    Put(out, spec.headerSize, 4);
    Put(out, static_cast<std::uint32_t>(spec.width), 4);
    Put(out, static_cast<std::uint32_t>(spec.height), 4);
    Put(out, 1, 2);
    Put(out, spec.bits, 2);
    Put(out, spec.compression, 4);
    Put(out, pixelBytes, 4);
    Put(out, 0, 8);
    Put(out, spec.colorsUsed, 4);
    Put(out, 0, 4);
    if (spec.headerSize > 40) {
        PutMasks(out, spec);
        // Brings the header to exactly the size it declares.
        out.resize(spec.headerSize, '\0');
    } else if (spec.compression == kBitFields) {
        PutMasks(out, spec);
    }
    return out;
}

} // namespace

std::string MakeBmp(const BmpSpec &spec)
{
    // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits and take 12 bytes.
    const std::uint32_t stride = (static_cast<std::uint32_t>(spec.width) * spec.bits + 31) / 32 * 4;
    // The height may be negative, for rows stored from the top; widening it first lets abs take
    // even the lowest value.
    const auto rows = static_cast<std::uint32_t>(std::abs(std::int64_t{spec.height}));
    const std::string pixels = spec.useRawPixels
                                   ? std::string(spec.rawPixels.begin(), spec.rawPixels.end())
                                   : std::string(stride * rows, '\0');
    std::string info = InfoHeader(spec, pixels.size());
    for (std::uint32_t rgb : spec.colorTable)
        Put(info, rgb, 4); // blue, green, red, 0
    // The 14 bytes are the file header. A larger pixelOffset leaves a gap of zeros, while a
    // smaller one has no effect.
    const std::uint32_t offset =
        std::max(14 + static_cast<std::uint32_t>(info.size()), spec.pixelOffset);
    info.resize(offset - 14, '\0');
    std::string out = "BM";
    Put(out, offset + pixels.size(), 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    return out + info + pixels;
}
