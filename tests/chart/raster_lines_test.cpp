#include "chart/raster_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kInk = 0xFFFFFFFFu;
constexpr std::uint32_t kPaper = 0xFF000000u;

// Pixels of an image, all paper at first.
struct Pixels {
    Pixels(int width, int height)
        : buffer(static_cast<std::size_t>(width * height), kPaper), image{buffer.data(), width,
                                                                          height, width}
    {
    }
    // The image as rows of "#" (ink) and "." (untouched).
    std::string Rows() const
    {
        std::string rows;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x)
                rows += image.Row(y)[x] == kInk ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }

    std::vector<std::uint32_t> buffer;
    PixelImage image;
};

TEST(ThinLine, DrawsTheStartAndLeavesOutTheEnd)
{
    Pixels pixels(10, 9);
    DrawThinPolyline(pixels.image, {{0, 8}, {4, 2}, {8, 8}}, kInk);
    DrawThinLine(pixels.image, {2, 0}, {7, 0}, kInk);
    EXPECT_EQ(pixels.Rows(), "..#####...\n"
                             "..........\n"
                             "....#.....\n"
                             "...#.#....\n"
                             "...#.#....\n"
                             "..#...#...\n"
                             ".#.....#..\n"
                             ".#.....#..\n"
                             "#.........\n");
}

TEST(ThinLine, SkipsPixelsOutsideAndDrawsNothingForAPoint)
{
    Pixels pixels(4, 3);
    DrawThinLine(pixels.image, {-5, 1}, {10, 1}, kInk);
    DrawThinLine(pixels.image, {2, 2}, {2, 2}, kInk);
    EXPECT_EQ(pixels.Rows(), "....\n"
                             "####\n"
                             "....\n");
}

TEST(WideLine, StampsABlockOnEveryPixelEndsIncluded)
{
    Pixels pixels(9, 6);
    DrawWidePolyline(pixels.image, {{1, 1}, {5, 1}, {7, 3}}, kInk, 3);
    EXPECT_EQ(pixels.Rows(), "#######..\n"
                             "########.\n"
                             "#########\n"
                             ".....####\n"
                             "......###\n"
                             ".........\n");
}

TEST(WideLine, NoPointsDrawNothing)
{
    Pixels pixels(3, 3);
    DrawWidePolyline(pixels.image, {}, kInk, 3);
    DrawThinPolyline(pixels.image, {}, kInk);
    EXPECT_EQ(pixels.Rows(), "...\n...\n...\n");
}

struct FillCase {
    ChartRect rect;
    const char *rows;
};

TEST(FillPixels, FillsOnlyThePartInsideTheImage)
{
    const FillCase cases[] = {
        {{1, 1, 2, 1}, "....\n.##.\n....\n"}, {{-2, -1, 3, 2}, "#...\n....\n....\n"},
        {{3, 2, 5, 5}, "....\n....\n...#\n"}, {{1, 1, 0, 3}, "....\n....\n....\n"},
        {{5, 0, 2, 2}, "....\n....\n....\n"}, {{0, 0, -3, 2}, "....\n....\n....\n"},
    };
    for (const FillCase &c : cases) {
        SCOPED_TRACE(c.rows);
        Pixels pixels(4, 3);
        FillPixels(pixels.image, c.rect, kInk);
        EXPECT_EQ(pixels.Rows(), c.rows);
    }
}

// Rows of a wider buffer: the stride, not the width, leads to the next row.
TEST(FillPixels, FollowsTheStride)
{
    std::vector<std::uint32_t> buffer(6 * 2, kPaper);
    const PixelImage image{buffer.data(), 2, 2, 6};
    FillPixels(image, {0, 0, 9, 9}, kInk);
    const std::vector<std::uint32_t> expected{kInk, kInk, kPaper, kPaper, kPaper, kPaper,
                                              kInk, kInk, kPaper, kPaper, kPaper, kPaper};
    EXPECT_EQ(buffer, expected);
}

} // namespace
