#include "dib/dib.h"

#include <cstring>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// The information block is this much longer than the file's information: a
// colour table of 256 entries fits even when the file stores none.
constexpr std::size_t kInfoSlack = 1010;
constexpr std::uint16_t kBitmapType = 0x4D42; // "BM"
// A file larger than this is no logo: it is refused rather than read.
constexpr std::uint64_t kMaxFileSize = 256u << 20;

std::uint32_t Little(const std::uint8_t *bytes, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

std::uint32_t Expand5(std::uint32_t five) { return (five << 3) | (five >> 2); }

} // namespace

std::uint32_t CDib::LoadFromFile(std::FILE *file)
{
    Release();
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long length = std::ftell(file);
    if (length < 0 || static_cast<std::uint64_t>(length) > kMaxFileSize ||
        std::fseek(file, 0, SEEK_SET) != 0)
        return 0;
    std::vector<char> bytes(static_cast<std::size_t>(length));
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return 0;
    return LoadFromBytes(std::string_view(bytes.data(), bytes.size()));
}

std::uint32_t CDib::LoadFromBytes(std::string_view file)
{
    Release();
    if (file.size() < kFileHeaderSize || file.size() > kMaxFileSize)
        return 0;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(file.data());
    if (Little(bytes, 2) != kBitmapType)
        return 0;
    // The pixel data must start after the file header and a whole
    // information header, and inside the file.
    const std::size_t offset = Little(bytes + 10, 4);
    if (offset < kFileHeaderSize + kInfoHeaderSize || offset > file.size())
        return 0;
    info.assign(offset + kInfoSlack, 0);
    std::memcpy(info.data(), bytes + kFileHeaderSize, offset - kFileHeaderSize);
    pixels.assign(bytes + offset, bytes + file.size());
    BuildPalette();
    return static_cast<std::uint32_t>(file.size());
}

bool CDib::BuildPalette()
{
    if (!IsLoaded())
        return false;
    palette.clear();
    const std::uint32_t colorsUsed = InfoWord(32, 4);
    std::uint32_t count = 0;
    if (colorsUsed != 0) {
        count = colorsUsed & 0xFFFF;
    } else {
        switch (InfoWord(14, 2)) {
        case 1: count = 2; break;
        case 4: count = 16; break;
        case 8: count = 256; break;
        default: break;
        }
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = kInfoHeaderSize + 4 * std::size_t{i};
        // Blue, green, red read as one little-endian number are 0xRRGGBB;
        // entries past the zero-filled block read as black.
        palette.push_back(at + 3 < info.size() ? Little(info.data() + at, 3) : 0);
    }
    return true;
}

void CDib::Release()
{
    pixels.clear();
    info.clear();
    palette.clear();
}

std::uint32_t CDib::InfoWord(std::size_t at, std::size_t size) const
{
    return at + size <= info.size() ? Little(info.data() + at, size) : 0;
}

std::uint32_t CDib::GetImageWidth() const { return InfoWord(4, 4); }

std::uint32_t CDib::GetImageHeight() const { return InfoWord(8, 4); }

std::optional<CDib::Pixels> CDib::Decode() const
{
    constexpr std::uint32_t kUncompressed = 0;
    constexpr std::int64_t kMaxSide = 1 << 15;
    if (!IsLoaded() || InfoWord(16, 4) != kUncompressed)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(GetImageWidth());
    const auto rawHeight = static_cast<std::int32_t>(GetImageHeight());
    const std::uint32_t bits = InfoWord(14, 2);
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -std::int64_t{rawHeight} : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    const std::uint64_t stride =
        (std::uint64_t{static_cast<std::uint32_t>(width)} * bits + 31) / 32 * 4;
    if (stride * static_cast<std::uint64_t>(height) > pixels.size())
        return std::nullopt;

    Pixels image;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    image.argb.resize(std::size_t{image.width} * image.height);
    for (std::uint32_t row = 0; row < image.height; ++row) {
        const std::uint32_t stored = topDown ? row : image.height - 1 - row;
        const std::uint8_t *line = pixels.data() + stored * stride;
        std::uint32_t *out = image.argb.data() + std::size_t{row} * image.width;
        for (std::uint32_t x = 0; x < image.width; ++x) {
            std::uint32_t rgb = 0;
            if (bits <= 8) {
                const std::uint32_t perByte = 8 / bits;
                const std::uint32_t shift = 8 - bits * (x % perByte + 1);
                const std::uint32_t index =
                    (std::uint32_t{line[x / perByte]} >> shift) & ((1u << bits) - 1);
                rgb = index < palette.size() ? palette[index] : 0;
            } else if (bits == 16) {
                const std::uint32_t value = Little(line + 2 * x, 2);
                rgb = Expand5(value >> 10 & 31) << 16 | Expand5(value >> 5 & 31) << 8 |
                      Expand5(value & 31);
            } else {
                rgb = Little(line + (bits / 8) * x, 3); // blue, green, red
            }
            out[x] = 0xFF000000u | rgb;
        }
    }
    return image;
}
