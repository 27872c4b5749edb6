#include "support/bmp_writer.h"

#include <cstdlib>

namespace {

void Put(std::string &out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

} // namespace

std::string MakeBmp(const BmpSpec &spec)
{
    const std::uint32_t stride = (static_cast<std::uint32_t>(spec.width) * spec.bits + 31) / 32 * 4;
    const std::uint32_t rows = static_cast<std::uint32_t>(std::abs(spec.height));
    const std::string pixels = spec.useRawPixels
                                   ? std::string(spec.rawPixels.begin(), spec.rawPixels.end())
                                   : std::string(stride * rows, '\0');
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(spec.colorTable.size());
    std::string out = "BM";
    Put(out, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    Put(out, 40, 4);
    Put(out, static_cast<std::uint32_t>(spec.width), 4);
    Put(out, static_cast<std::uint32_t>(spec.height), 4);
    Put(out, 1, 2);
    Put(out, spec.bits, 2);
    Put(out, 0, 4);
    Put(out, static_cast<std::uint32_t>(pixels.size()), 4);
    Put(out, 0, 8);
    Put(out, spec.colorsUsed, 4);
    Put(out, 0, 4);
    for (std::uint32_t rgb : spec.colorTable)
        Put(out, rgb, 4); // blue, green, red, 0
    return out + pixels;
}
