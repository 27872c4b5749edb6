/*
 * Checks how CDib loads and decodes BMP images that are built in memory, so that each byte of a
 * case is under the test's control. A BmpSpec goes through MakeBmp to become file bytes,
 * LoadFromBytes or LoadFromFile takes them, and Decode turns the loaded image into 32-bit ARGB
 * pixels, top row first. The two stages fail separately: a refused load returns 0, while an image
 * that loads but cannot be drawn makes Decode return an empty optional. The cases therefore check
 * the load result before they look at the pixels.
 */
#include "dib/dib.h"

#include "support/bmp_writer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

TEST(CDib, LoadsAndDecodesA24BitImageUpright)
{
    BmpSpec spec;
    spec.width = 2;
    spec.height = 2;
    spec.useRawPixels = true;
    // Bottom row first: blue, green; then the top row: red, white. Rows of 8 bytes.
    spec.rawPixels = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    const std::string file = MakeBmp(spec);
    CDib dib;
    ASSERT_EQ(dib.LoadFromBytes(file), file.size());
    EXPECT_EQ(dib.GetImageWidth(), 2u);
    EXPECT_TRUE(dib.Palette().empty());
    const std::optional<CDib::Pixels> pixels = dib.Decode();
    ASSERT_TRUE(pixels.has_value());
    // The stored rows come out in reverse order: red and white from the second eight bytes, then
    // blue and green from the first. The format holds no alpha here, so each pixel gets FF.
    EXPECT_EQ(pixels->argb,
              (std::vector<std::uint32_t>{0xFFFF0000, 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00}));
}

TEST(CDib, TopDownImagesAreDrawnUpright)
{
    BmpSpec spec;
    spec.width = 1;
    // A negative height marks rows stored from the top down, so decoding must keep their order.
    // Each row is one pixel of three bytes, padded to four.
    spec.height = -2;
    spec.useRawPixels = true;
    spec.rawPixels = {0, 0, 255, 0, 255, 0, 0, 0}; // first stored row is the top: red
    CDib dib;
    ASSERT_NE(dib.LoadFromBytes(MakeBmp(spec)), 0u);
    EXPECT_EQ(dib.Decode()->argb, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF}));
}

TEST(CDib, EightBitWithoutColourTableHas256BlackEntries)
{
    BmpSpec spec;
    spec.bits = 8;
    CDib dib;
    ASSERT_NE(dib.LoadFromBytes(MakeBmp(spec)), 0u);
    EXPECT_EQ(dib.Palette(), std::vector<std::uint32_t>(256, 0));
    // The same object is loaded again, so the 256 entries of the first image must be replaced, not
    // added to. The colour count of 2 also overrides the 16 entries that 4 bits could address.
    spec.bits = 4;
    spec.colorsUsed = 2;
    spec.colorTable = {0x112233, 0x445566};
    ASSERT_NE(dib.LoadFromBytes(MakeBmp(spec)), 0u);
    EXPECT_EQ(dib.Palette(), (std::vector<std::uint32_t>{0x112233, 0x445566}));
}

TEST(CDib, PaletteImagesPickTheirColours)
{
    BmpSpec spec;
    spec.width = 9;
    spec.bits = 1;
    spec.colorTable = {0x000000, 0xFFFFFF};
    spec.useRawPixels = true;
    // The highest bit of a byte is the leftmost pixel. Nine pixels spill into a second byte, whose
    // highest bit is pixel 8, and the row is then padded to four bytes.
    spec.rawPixels = {0b10100000, 0b10000000, 0, 0}; // pixels 0, 2 and 8 set
    CDib dib;
    ASSERT_NE(dib.LoadFromBytes(MakeBmp(spec)), 0u);
    const std::optional<CDib::Pixels> pixels = dib.Decode();
    ASSERT_TRUE(pixels.has_value());
    const std::vector<std::uint32_t> &argb = pixels->argb;
    EXPECT_EQ(argb[0], 0xFFFFFFFFu);
    EXPECT_EQ(argb[1], 0xFF000000u);
    EXPECT_EQ(argb[2], 0xFFFFFFFFu);
    EXPECT_EQ(argb[8], 0xFFFFFFFFu);
}

TEST(CDib, MalformedFilesLoadOrDrawNothing)
{
    BmpSpec spec;
    spec.width = 4;
    spec.height = 4;
    const std::string good = MakeBmp(spec);
    CDib dib;
    EXPECT_EQ(dib.LoadFromBytes(""), 0u);
    EXPECT_EQ(dib.LoadFromBytes("XM" + good.substr(2)), 0u);
    EXPECT_FALSE(dib.IsLoaded());
    // The lengths sit on the header boundaries: 13 is one byte short of the 14-byte file header,
    // 14 leaves no information header, and 53 is one short of both headers together (14 + 40).
    for (std::size_t size : {std::size_t{13}, std::size_t{14}, std::size_t{53}})
        EXPECT_EQ(dib.LoadFromBytes(good.substr(0, size)), 0u) << size;
    std::string shortHeader = good;
    // Byte 14 directly follows the file header and is the low byte of the little-endian
    // information header size.
    shortHeader[14] = 12; // an information header too short to hold the fields read
    EXPECT_EQ(dib.LoadFromBytes(shortHeader), 0u);
    BmpSpec v5 = spec;
    v5.headerSize = 124; // longer than the file
    // File header and V5 header take 14 + 124 = 138 bytes, so a cut at 130 ends inside the header.
    EXPECT_EQ(dib.LoadFromBytes(MakeBmp(v5).substr(0, 130)), 0u);
    // Loads, but its pixel data lacks rows: nothing to draw.
    ASSERT_NE(dib.LoadFromBytes(good.substr(0, good.size() - 1)), 0u);
    // For uncompressed data a single absent byte is enough to draw nothing, whereas the run-length
    // cases further down keep the pixels decoded before their data ends.
    EXPECT_FALSE(dib.Decode().has_value());
}

// Any pixel-data offset inside the file is taken as it is; one past the end
// is refused.
TEST(CDib, PixelDataStartsAtAnyOffsetInsideTheFile)
{
    BmpSpec spec;
    spec.useRawPixels = true;
    spec.rawPixels = {0, 0, 255, 0}; // red
    spec.pixelOffset = 80;           // after a gap of 26 bytes
    CDib dib;
    std::string file = MakeBmp(spec);
    ASSERT_EQ(dib.LoadFromBytes(file), file.size());
    EXPECT_EQ(dib.Decode()->argb, std::vector<std::uint32_t>{0xFFFF0000});

    // Byte 10 is the low byte of the pixel-data offset. At 14 the pixel is read from the header
    // size 40, stored as 40, 0, 0, 0: blue 40, green 0 and red 0.
    file[10] = 14; // the information header's bytes are the pixels
    ASSERT_EQ(dib.LoadFromBytes(file), file.size());
    const std::uint32_t headerSizeAsBlue = 40;
    EXPECT_EQ(dib.Decode()->argb, std::vector<std::uint32_t>{0xFF000000 | headerSizeAsBlue});

    // The file is 80 + 4 = 84 bytes long, so its size fits in the one byte that is patched.
    file[10] = static_cast<char>(file.size()); // at the end: loads, nothing to draw
    ASSERT_EQ(dib.LoadFromBytes(file), file.size());
    EXPECT_FALSE(dib.Decode().has_value());
    file[10] = static_cast<char>(file.size() + 1);
    EXPECT_EQ(dib.LoadFromBytes(file), 0u);
}

// Files whose decoded image would exceed 64 MiB are refused whatever their
// pixel data holds, before the bulk of that data is read.
TEST(CDib, RefusesImagesLargerThan64MiBDecoded)
{
    struct SizeCase {
        std::int32_t width;
        std::int32_t height;
        bool loads;
    };
    // At four bytes per decoded pixel, 4096 x 4096 is exactly 64 MiB and still loads; one more
    // column or row does not. The extreme sizes also guard the arithmetic: 2^30 x 1 pixels take
    // 2^32 bytes, which would wrap to 0 in 32 bits, and INT32_MIN has no positive counterpart in
    // its own type.
    const SizeCase cases[] = {
        {4096, 4096, true},   {4096, -4096, true}, {4097, 4096, false},   {4096, -4097, false},
        {32768, 8192, false}, {1 << 30, 1, false}, {1, INT32_MIN, false}, {-65536, 65536, false},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        BmpSpec spec;
        spec.width = c.width;
        spec.height = c.height;
        spec.bits = 1;
        // Without pixel data a permitted size must still load, so the header alone decides these
        // cases.
        spec.useRawPixels = true; // header only
        CDib dib;
        EXPECT_EQ(dib.LoadFromBytes(MakeBmp(spec)) != 0, c.loads);
    }

    BmpSpec huge;
    huge.width = 32768;
    huge.height = 8192;
    huge.bits = 1;
    huge.useRawPixels = true;
    // One MiB of data lies well beyond the 64 KiB checked below, so reading it all before the
    // refusal would show in the file position.
    huge.rawPixels.assign(1 << 20, 0xFF);
    const std::string bytes = MakeBmp(huge);
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(file);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file.get()), bytes.size());
    // Writing left the position at the end of the file; loading has to start at its beginning.
    std::rewind(file.get());
    CDib dib;
    EXPECT_EQ(dib.LoadFromFile(file.get()), 0u);
    EXPECT_LE(std::ftell(file.get()), 64 << 10) << "read past the first 64 KiB";
}

#if !defined(__SANITIZE_ADDRESS__)
// With the address space nearly used up, loading and decoding fail instead
// of ending the process. (The sanitizers reserve address space of their own.)
TEST(CDibDeathTest, FailsWhenMemoryRunsOut)
{
    BmpSpec spec;
    spec.width = 4096;
    spec.height = 4096;
    // One byte per pixel keeps the file near 16 MiB while the decoded image is exactly at the
    // permitted 64 MiB, so a failure to decode comes from memory and not from the size limit.
    spec.bits = 8;
    const std::string file = MakeBmp(spec); // 16 MiB; 64 MiB decoded
    // The block runs in a child process, so the lowered limit does not reach the other tests. It
    // allows the current address space, which already includes the file's bytes, plus 40 MiB: room
    // for a 16 MiB copy but not for 64 MiB of pixels. Exit code 0 requires both that the load
    // succeeds and that Decode returns nothing.
    EXPECT_EXIT(
        {
            rlimit limit{};
            std::ifstream status("/proc/self/statm");
            std::uint64_t pages = 0;
            status >> pages;
            limit.rlim_cur = limit.rlim_max =
                pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + (40u << 20);
            setrlimit(RLIMIT_AS, &limit);
            CDib dib;
            const bool loaded = dib.LoadFromBytes(file) != 0;
            std::_Exit(loaded && !dib.Decode() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif

struct DecodeCase {
    const char *name;
    BmpSpec spec;
    std::vector<std::uint32_t> expected; // rows from the top; empty: nothing to draw
};

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kClear = 0; // a pixel the data skips

// Indices 0 to 3 stand for black, red, green and blue. The data is used as given, so uncompressed
// cases must include their own row padding.
BmpSpec Paletted(std::int32_t width, std::int32_t height, std::uint16_t bits,
                 std::uint32_t compression, std::vector<std::uint8_t> data)
{
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bits = bits;
    spec.compression = compression;
    spec.colorTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    spec.useRawPixels = true;
    spec.rawPixels = std::move(data);
    return spec;
}

BmpSpec WithHeader(BmpSpec spec, std::uint32_t headerSize)
{
    spec.headerSize = headerSize;
    return spec;
}

BmpSpec BitFields(std::uint16_t bits, std::array<std::uint32_t, 3> masks,
                  std::vector<std::uint8_t> data, std::uint32_t headerSize = 40)
{
    BmpSpec spec;
    // The width follows from the data: 8 bytes at 16 bits give 4 pixels. No padding is added, so
    // the bytes must already fill a whole row.
    spec.width = static_cast<std::int32_t>(data.size() / (bits / 8));
    spec.bits = bits;
    spec.compression = 3;
    spec.masks = masks;
    spec.headerSize = headerSize;
    spec.useRawPixels = true;
    spec.rawPixels = std::move(data);
    return spec;
}

// In the 5-6-5 case read as 5-5-5, 0x07E0 gives red 1, green 31 and blue 0; scaling by 255/31
// turns 1 into 8 and 16 into 132 (0x84). In the upward delta case, blue leaves the position at
// column 1, the delta moves it up one row, and a run of nine red fills only the two columns left
// there. The last delta leaves the image, so the green run after it draws nothing. An empty
// expectation marks a layout or compression that loads but cannot be drawn.
const DecodeCase kDecodeCases[] = {
    // The colour table follows the information header, whatever its size.
    {"V4 8-bit", WithHeader(Paletted(2, 1, 8, 0, {1, 3, 0, 0}), 108), {kRed, kBlue}},
    {"V5 4-bit", WithHeader(Paletted(2, 1, 4, 0, {0x21, 0, 0, 0}), 124), {kGreen, kRed}},
    {"V5 1-bit", WithHeader(Paletted(2, 1, 1, 0, {0x40, 0, 0, 0}), 124), {kBlack, kRed}},
    {"16 bits, 5-6-5",
     BitFields(16, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF}),
     {kRed, kGreen, kBlue, kWhite}},
    {"16 bits, 5-6-5 green read as 5-5-5",
     BitFields(16, {0x7C00, 0x03E0, 0x001F}, {0xE0, 0x07, 0x10, 0x42}),
     {0xFF08FF00, 0xFF848484}}, // red 1 of 31 and 16 of 31, scaled to 8 bits
    {"16 bits, 5-5-5 masks in a V4 header",
     BitFields(16, {0x7C00, 0x03E0, 0x001F}, {0x00, 0x7C, 0x1F, 0x00}, 108),
     {kRed, kBlue}},
    {"16 bits uncompressed are 5-5-5", Paletted(2, 1, 16, 0, {0xE0, 0x03, 0, 0}), {kGreen, kBlack}},
    {"32 bits, bytes red, green, blue, alpha",
     BitFields(32, {0x000000FF, 0x0000FF00, 0x00FF0000}, {0xFF, 0, 0, 0x80, 0, 0, 0xFF, 0x80}, 124),
     {kRed, kBlue}},
    {"32 bits, 10-10-10",
     BitFields(32, {0x3FF00000, 0x000FFC00, 0x000003FF}, {0, 0, 0xF0, 0x3F, 0xFF, 0x03, 0, 0}),
     {kRed, kBlue}},
    {"bit fields at 24 bits", BitFields(24, {0xFF0000, 0xFF00, 0xFF}, {0, 0, 0xFF, 0}), {}},
    // Run-length encoded data, rows from the bottom.
    {"RLE8 runs, literal, delta, end of line and of bitmap",
     Paletted(4, 3, 8, 1, {3, 1, 0, 0,               // bottom row: three red, end of line
                           0, 3, 2, 3, 1, 0, 0, 0,   // three literal indices, padded; end of line
                           0, 2, 1, 0, 2, 2, 0, 1}), // one to the right, two green, end of bitmap
     {kClear, kGreen, kGreen, kClear, kGreen, kBlue, kRed, kClear, kRed, kRed, kRed, kClear}},
    {"RLE8 delta upwards, a run cut at the row's end, a delta out of the image",
     Paletted(3, 3, 8, 1, {1, 3, 0, 2, 0, 1, 9, 1, 0, 0, 0, 2, 0, 200, 7, 2}),
     {kClear, kClear, kClear, kClear, kRed, kRed, kBlue, kClear, kClear}},
    {"RLE8 literal cut short by the end of the data",
     Paletted(6, 1, 8, 1, {2, 1, 0, 5, 2, 3}),
     {kRed, kRed, kGreen, kBlue, kClear, kClear}},
    {"RLE8 run without its index", Paletted(2, 1, 8, 1, {2, 1, 4}), {kRed, kRed}},
    {"RLE8 delta without its offsets", Paletted(2, 1, 8, 1, {1, 2, 0, 2, 1}), {kGreen, kClear}},
    {"RLE4 alternating runs and an odd literal",
     Paletted(5, 2, 4, 2, {5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1}),
     {kBlue, kRed, kGreen, kClear, kClear, kRed, kGreen, kRed, kGreen, kRed}},
    {"RLE4 literal cut short", Paletted(4, 1, 4, 2, {0, 4, 0x13}), {kRed, kBlue, kClear, kClear}},
    {"RLE8 stored top-down", Paletted(1, -1, 8, 1, {1, 1}), {}},
    {"RLE8 at 4 bits", Paletted(1, 1, 4, 1, {1, 1}), {}},
    {"RLE4 at 8 bits", Paletted(1, 1, 8, 2, {1, 1}), {}},
};

TEST(CDib, DecodesHeadersBitFieldsAndRunLengths)
{
    for (const DecodeCase &c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        CDib dib;
        // Undrawable cases must load too: an unsuitable combination of depth, compression and row
        // order is reported by Decode, not by the load.
        ASSERT_NE(dib.LoadFromBytes(MakeBmp(c.spec)), 0u);
        const std::optional<CDib::Pixels> pixels = dib.Decode();
        ASSERT_EQ(pixels.has_value(), !c.expected.empty());
        // When neither side has pixels the case has already passed, and the empty optional must
        // not be dereferenced.
        if (pixels) {
            EXPECT_EQ(pixels->argb, c.expected);
        }
    }
}

} // namespace
