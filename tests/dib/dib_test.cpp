#include "dib/dib.h"

#include "support/bmp_writer.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(pixels->argb,
              (std::vector<std::uint32_t>{0xFFFF0000, 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00}));
}

TEST(CDib, TopDownImagesAreDrawnUpright)
{
    BmpSpec spec;
    spec.width = 1;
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
    for (std::size_t size : {std::size_t{13}, std::size_t{14}, std::size_t{53}})
        EXPECT_EQ(dib.LoadFromBytes(good.substr(0, size)), 0u) << size;
    std::string lowOffset = good;
    lowOffset[10] = 20; // inside the information header
    EXPECT_EQ(dib.LoadFromBytes(lowOffset), 0u);
    // Loads, but its pixel data lacks rows: nothing to draw.
    ASSERT_NE(dib.LoadFromBytes(good.substr(0, good.size() - 1)), 0u);
    EXPECT_FALSE(dib.Decode().has_value());
    spec.width = 1 << 30; // rows that overflow any buffer
    EXPECT_NE(dib.LoadFromBytes(MakeBmp(BmpSpec{spec.width, 1, 24, 0, {}, {0, 0, 0, 0}, true})),
              0u);
    EXPECT_FALSE(dib.Decode().has_value());
}

} // namespace
