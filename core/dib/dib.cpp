/*
 * Loads a BMP file into memory once its header fields pass a check, and turns its pixel data into
 * rows from the top on request. Both ways of loading release the previous image first and end in
 * Keep, which takes over the bytes, notes the pixel offset and builds the palette. Header fields
 * are not copied out but read from the bytes each time they are needed. Decoding relies on the
 * check made at loading: the pixel offset is never past the end, so the size left after it cannot
 * wrap.
 */
#include "dib/dib.h"

#include "dib/rle_decoder.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kPixelOffsetAt = 10; // in the file header
constexpr std::size_t kInfoHeaderSize = 40;
// What must be read to judge a file: the file header and the 40-byte
// information header.
constexpr std::size_t kPrefixSize = kFileHeaderSize + kInfoHeaderSize;
// Read before a file is judged: all of a logo of usual size.
constexpr std::size_t kFirstChunk = 64u << 10;
constexpr std::uint16_t kBitmapType = 0x4D42; // "BM"
// 16777216 pixels: an image of 4096 by 4096 just passes.
constexpr std::uint64_t kMaxPixels = CDib::kMaxDecodedBytes / 4;
// Uncompressed rows take at most four bytes a pixel and sensible run-length
// data less, so a larger file holds no image within the bound; the extra
// mebibyte is room for the headers and a colour table of 65535 entries.
constexpr std::uint64_t kMaxFileSize = CDib::kMaxDecodedBytes + (1u << 20);

// Fields of the information header, from its start, little-endian.
constexpr std::size_t kHeaderSizeAt = 0;
constexpr std::size_t kWidthAt = 4;
constexpr std::size_t kHeightAt = 8;
constexpr std::size_t kBitsAt = 14;
constexpr std::size_t kCompressionAt = 16;
constexpr std::size_t kColorsUsedAt = 32;

constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
// Where a 40-byte header's colour masks follow it, and where a longer
// header holds them: red, green, blue.
constexpr std::size_t kMasksAt = kInfoHeaderSize;
constexpr std::size_t kMasksSize = 12;

// Shifts put the bytes together, so neither the machine's byte order nor alignment matters: 42 4D
// gives 0x4D42. The size must not exceed 4, the width of the result.
std::uint32_t Little(const std::uint8_t *bytes, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

// The magnitude of a signed 32-bit field. Widening before the negation matters for 0x80000000,
// whose magnitude 2147483648 does not fit a signed 32-bit number.
std::uint64_t Magnitude(std::uint32_t field)
{
    const std::int64_t value = static_cast<std::int32_t>(field);
    return static_cast<std::uint64_t>(value < 0 ? -value : value);
}

// Whether a file of fileSize bytes beginning with these kPrefixSize bytes
// can be loaded.
bool Acceptable(const std::uint8_t *prefix, std::uint64_t fileSize)
{
    const std::uint8_t *info = prefix + kFileHeaderSize;
    // Held in 64 bits so that adding the file header's size below cannot wrap for a huge field.
    const std::uint64_t headerSize = Little(info + kHeaderSizeAt, 4);
    // Two magnitudes of at most 2^31 multiply without overflow in 64 bits. A zero or negative
    // width passes here and is refused only when decoding.
    const std::uint64_t pixelCount =
        Magnitude(Little(info + kWidthAt, 4)) * Magnitude(Little(info + kHeightAt, 4));
    return fileSize <= kMaxFileSize && Little(prefix, 2) == kBitmapType &&
           headerSize >= kInfoHeaderSize && kFileHeaderSize + headerSize <= fileSize &&
           Little(prefix + kPixelOffsetAt, 4) <= fileSize && pixelCount <= kMaxPixels;
}

// One colour channel of a 16- or 32-bit pixel, scaled to 0..255.
class Channel
{
  public:
    // A zero mask needs its own case because __builtin_ctz is undefined for 0. The initialiser of
    // top uses shift, so shift must stay declared before it. Mask 0x07E0 gives shift 5 and top 63.
    explicit Channel(std::uint32_t mask)
        : mask(mask), shift(mask == 0 ? 0 : static_cast<unsigned>(__builtin_ctz(mask))),
          top(mask >> shift)
    {
    }

    std::uint32_t operator()(std::uint32_t pixel) const
    {
        if (top == 0)
            return 0;
        const std::uint64_t value = (pixel & mask) >> shift; // at most top
        // Adding half of top rounds to the nearest: 16 of 31 gives (4080 + 15) / 31 = 132. A mask
        // may span all 32 bits, so the product needs 64.
        return static_cast<std::uint32_t>((value * 255 + top / 2) / top);
    }

  private:
    std::uint32_t mask;
    unsigned shift;
    std::uint32_t top;
};

// Turns one stored row into opaque pixels.
class RowDecoder
{
  public:
    RowDecoder(std::uint32_t bits, const std::vector<std::uint32_t> &palette,
               const std::array<std::uint32_t, 3> &masks)
        : bits(bits), palette(palette), red(masks[0]), green(masks[1]), blue(masks[2])
    {
    }

    void operator()(const std::uint8_t *line, std::uint32_t width, std::uint32_t *out) const
    {
        if (bits <= 8) {
            const std::uint32_t perByte = 8 / bits;
            for (std::uint32_t x = 0; x < width; ++x) {
                // The leftmost pixel sits in a byte's highest bits: with 4 bits, x = 0 shifts by 4
                // and x = 1 by 0.
                const std::uint32_t shift = 8 - bits * (x % perByte + 1);
                out[x] = PaletteColour(palette, (std::uint32_t{line[x / perByte]} >> shift) &
                                                    ((1u << bits) - 1));
            }
        } else if (bits == 24) {
            for (std::uint32_t x = 0; x < width; ++x)
                out[x] = 0xFF000000u | Little(line + 3 * x, 3); // blue, green, red
        } else {
            // Two or four bytes a pixel. Bits outside the three masks are dropped, and the alpha
            // is set to opaque whatever the pixel holds.
            const std::size_t size = bits / 8;
            for (std::uint32_t x = 0; x < width; ++x) {
                const std::uint32_t value = Little(line + size * x, size);
                out[x] = 0xFF000000u | red(value) << 16 | green(value) << 8 | blue(value);
            }
        }
    }

  private:
    std::uint32_t bits;
    // Borrowed, so a decoder must not outlive the palette it was given.
    const std::vector<std::uint32_t> &palette;
    Channel red;
    Channel green;
    Channel blue;
};

std::array<std::uint32_t, 3> DefaultMasks(std::uint32_t bits)
{
    if (bits == 16)
        return {0x7C00, 0x03E0, 0x001F}; // 5 bits each
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

} // namespace

std::uint32_t CDib::LoadFromFile(std::FILE *file)
{
    Release();
    try {
        return Read(file);
    } catch (const std::bad_alloc &) {
        Release();
        return 0;
    }
}

std::uint32_t CDib::LoadFromBytes(std::string_view file)
{
    Release();
    const auto *start = reinterpret_cast<const std::uint8_t *>(file.data());
    // The size comes first, since Acceptable reads the whole prefix without checking that it is
    // there.
    if (file.size() < kPrefixSize || !Acceptable(start, file.size()))
        return 0;
    try {
        return Keep(std::vector<std::uint8_t>(start, start + file.size()));
    } catch (const std::bad_alloc &) {
        Release();
        return 0;
    }
}

// A file is judged by its first chunk before the rest is read, so a refused
// image costs no more than that; a logo of usual size is read at once.
std::uint32_t CDib::Read(std::FILE *file)
{
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long length = std::ftell(file);
    // The signed comparison also catches the -1 that ftell returns on failure.
    if (length < static_cast<long>(kPrefixSize) || std::fseek(file, 0, SEEK_SET) != 0)
        return 0;
    const auto size = static_cast<std::uint64_t>(length);
    std::vector<std::uint8_t> whole(std::min<std::uint64_t>(size, kFirstChunk));
    if (std::fread(whole.data(), 1, whole.size(), file) != whole.size() ||
        !Acceptable(whole.data(), size))
        return 0;
    const std::size_t done = whole.size();
    // Resizing keeps the chunk already read, and the next read continues behind it: 100000 bytes
    // come as 65536 and 34464. For a file within the first chunk nothing is left, and reading 0
    // bytes succeeds.
    whole.resize(static_cast<std::size_t>(size));
    if (std::fread(whole.data() + done, 1, whole.size() - done, file) != whole.size() - done)
        return 0;
    return Keep(std::move(whole));
}

std::uint32_t CDib::Keep(std::vector<std::uint8_t> file)
{
    // The bytes and the offset must be in place before BuildPalette, which reads the header from
    // the one and ends the colour table at the other.
    bytes = std::move(file);
    pixelOffset = Little(bytes.data() + kPixelOffsetAt, 4);
    BuildPalette();
    return static_cast<std::uint32_t>(bytes.size());
}

bool CDib::BuildPalette()
{
    if (!IsLoaded())
        return false;
    palette.clear();
    const std::uint32_t colorsUsed = InfoWord(kColorsUsedAt, 4);
    std::uint32_t count = 0;
    if (colorsUsed != 0) {
        // The low 16 bits bound the table to 65535 entries, whatever the field claims.
        count = colorsUsed & 0xFFFF;
    } else {
        switch (InfoWord(kBitsAt, 2)) {
        case 1: count = 2; break;
        case 4: count = 16; break;
        case 8: count = 256; break;
        default: break;
        }
    }
    const std::size_t start = ColourTableStart();
    // An offset before the table's start leaves no room, so every entry becomes black. An 8-bit
    // image with a 40-byte header starts its table at 54, and offset 1078 leaves room for exactly
    // 256 entries.
    const std::size_t end = std::min(std::max(start, pixelOffset), bytes.size());
    try {
        palette.reserve(count);
    } catch (const std::bad_alloc &) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = start + 4 * std::size_t{i};
        // Blue, green, red read as one little-endian number are 0xRRGGBB.
        palette.push_back(at + 4 <= end ? Little(bytes.data() + at, 3) : 0);
    }
    return true;
}

void CDib::Release()
{
    bytes.clear();
    // Clearing alone keeps the capacity; this asks for the file's memory to be given back.
    bytes.shrink_to_fit();
    pixelOffset = 0;
    palette.clear();
}

std::uint32_t CDib::InfoWord(std::size_t at, std::size_t size) const
{
    const std::size_t from = kFileHeaderSize + at;
    return from + size <= bytes.size() ? Little(bytes.data() + from, size) : 0;
}

std::size_t CDib::ColourTableStart() const
{
    // Only a 40-byte header has the masks behind it; a longer one counts them in its own size.
    const std::size_t headerSize = InfoWord(kHeaderSizeAt, 4);
    const bool masksFollow =
        headerSize == kInfoHeaderSize && InfoWord(kCompressionAt, 4) == kBitFields;
    return kFileHeaderSize + headerSize + (masksFollow ? kMasksSize : 0);
}

std::uint32_t CDib::GetImageWidth() const { return InfoWord(kWidthAt, 4); }

// The raw field: a top-down image of 100 rows gives 4294967196, so callers must read it as signed.
std::uint32_t CDib::GetImageHeight() const { return InfoWord(kHeightAt, 4); }

std::optional<CDib::Pixels> CDib::Decode() const
{
    try {
        return DecodeLoaded();
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

std::optional<CDib::Pixels> CDib::DecodeLoaded() const
{
    const auto width = static_cast<std::int32_t>(GetImageWidth());
    const auto rawHeight = static_cast<std::int32_t>(GetImageHeight());
    if (!IsLoaded() || width <= 0 || rawHeight == 0)
        return std::nullopt;
    const bool topDown = rawHeight < 0;
    Pixels image;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(Magnitude(GetImageHeight()));
    const std::uint32_t bits = InfoWord(kBitsAt, 2);
    const std::uint32_t compression = InfoWord(kCompressionAt, 4);
    if (compression == kRle8 || compression == kRle4) {
        if (topDown || bits != (compression == kRle8 ? 8u : 4u))
            return std::nullopt;
        // DecodeRle writes only the pixels its data covers, so all must start out transparent.
        image.argb.assign(std::size_t{image.width} * image.height, 0);
        image.opaque = false;
        DecodeRle(bytes.data() + pixelOffset, bytes.size() - pixelOffset, bits, palette, image);
        return image;
    }
    // This also protects RowDecoder, which divides by the bit count and handles no other depths.
    const bool known =
        compression == kUncompressed
            ? bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32
            : compression == kBitFields && (bits == 16 || bits == 32);
    if (!known || !DecodeRows(image, topDown))
        return std::nullopt;
    return image;
}

bool CDib::DecodeRows(Pixels &image, bool topDown) const
{
    const std::uint32_t bits = InfoWord(kBitsAt, 2);
    // Rows are padded to four bytes: 5 pixels of 24 bits fill 15 bytes and take (120 + 31) / 32 *
    // 4 = 16.
    const std::uint64_t stride = (std::uint64_t{image.width} * bits + 31) / 32 * 4;
    // Checked before the pixels are allocated; it keeps every row read below within the file.
    if (stride * image.height > bytes.size() - pixelOffset)
        return false;
    const std::array<std::uint32_t, 3> masks =
        InfoWord(kCompressionAt, 4) == kBitFields
            ? std::array<std::uint32_t, 3>{InfoWord(kMasksAt, 4), InfoWord(kMasksAt + 4, 4),
                                           InfoWord(kMasksAt + 8, 4)}
            : DefaultMasks(bits);
    const RowDecoder decodeRow(bits, palette, masks);
    image.argb.resize(std::size_t{image.width} * image.height);
    for (std::uint32_t row = 0; row < image.height; ++row) {
        // Output runs from the top, so for a bottom-up image of 3 rows, row 0 comes from stored
        // row 2.
        const std::uint32_t stored = topDown ? row : image.height - 1 - row;
        decodeRow(bytes.data() + pixelOffset + stored * stride, image.width,
                  image.argb.data() + std::size_t{row} * image.width);
    }
    return true;
}
