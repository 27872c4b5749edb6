#include "chart/raster_lines.h"

#include <gtest/gtest.h>

#include <random>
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

const PixelPen kThinPen{1, 0, false};
const PixelPen kWidePen{3, 1, true};

TEST(ThinLine, DrawsTheStartAndLeavesOutTheEnd)
{
    Pixels pixels(10, 9);
    DrawPixelPolyline(pixels.image, {{0, 8}, {4, 2}, {8, 8}}, kInk, kThinPen);
    DrawPixelPolyline(pixels.image, {{2, 0}, {7, 0}}, kInk, kThinPen);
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
    DrawPixelPolyline(pixels.image, {{-5, 1}, {10, 1}}, kInk, kThinPen);
    DrawPixelPolyline(pixels.image, {{2, 2}, {2, 2}}, kInk, kThinPen);
    DrawPixelPolyline(pixels.image, {{3, 0}}, kInk, kThinPen);
    EXPECT_EQ(pixels.Rows(), "....\n"
                             "####\n"
                             "....\n");
}

TEST(WideLine, StampsABlockOnEveryPixelEndsIncluded)
{
    Pixels pixels(9, 6);
    DrawPixelPolyline(pixels.image, {{1, 1}, {5, 1}, {7, 3}}, kInk, kWidePen);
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
    DrawPixelPolyline(pixels.image, {}, kInk, kWidePen);
    DrawPixelPolyline(pixels.image, {}, kInk, kThinPen);
    EXPECT_EQ(pixels.Rows(), "...\n...\n...\n");
}

// A one-pixel line at 200 %: two device pixels wide, its edges stepping by one
// device pixel along the diagonal instead of by blocks of 2 x 2.
TEST(ScaledLine, DiagonalStepsByOneDevicePixel)
{
    Pixels pixels(8, 7);
    DrawPixelPolyline(pixels.image, {{0, 0}, {6, 6}}, kInk, ScaledPen(1, 2));
    EXPECT_EQ(pixels.Rows(), "##......\n"
                             "###.....\n"
                             ".###....\n"
                             "..###...\n"
                             "...###..\n"
                             "....###.\n"
                             ".....##.\n");
}

struct PenCase {
    int width;
    double ratio;
    PixelPen pen;
};

// A line covers the device pixels of the logical pixels it covers: at 200 %
// a 3-pixel pen spans the logical pixels x - 1 to x + 1, device pixels
// 2x - 2 to 2x + 3.
TEST(ScaledPen, CoversTheLogicalPixelsOfTheLine)
{
    const PenCase cases[] = {
        {1, 1, {1, 0, false}},    {3, 1, {3, 1, true}},     {1, 2, {2, 0, false}},
        {3, 2, {6, 2, true}},     {1, 1.25, {1, 0, false}}, {3, 1.25, {4, 1, true}},
        {1, 1.5, {2, 0, false}},  {3, 1.5, {5, 2, true}},   {1, 3, {3, 0, false}},
        {3, 3, {9, 3, true}},     {0, 2, {1, 0, false}},
    };
    for (const PenCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.ratio));
        const PixelPen pen = ScaledPen(c.width, c.ratio);
        EXPECT_EQ(pen.size, c.pen.size);
        EXPECT_EQ(pen.offset, c.pen.offset);
        EXPECT_EQ(pen.endDrawn, c.pen.endDrawn);
    }
}

// A wide pen is the pen's square set on every pixel of the one-pixel line,
// however the line runs and wherever it leaves the image.
TEST(ScaledLine, IsTheSquareOnEveryPixelOfTheThinLine)
{
    std::mt19937 random(27);
    std::uniform_int_distribution<int> coordinate(-6, 40);
    std::uniform_int_distribution<int> pointCount(1, 6);
    std::uniform_int_distribution<int> size(1, 7);
    for (int run = 0; run < 300; ++run) {
        std::vector<ChartPoint> points(static_cast<std::size_t>(pointCount(random)));
        for (ChartPoint &point : points)
            point = {coordinate(random), coordinate(random)};
        PixelPen pen;
        pen.size = size(random);
        pen.offset = std::uniform_int_distribution<int>(0, pen.size - 1)(random);
        pen.endDrawn = run % 2 == 0;
        SCOPED_TRACE("run " + std::to_string(run));

        // The thin line in a larger image, so that the squares of its pixels
        // just outside the smaller one are set too.
        Pixels thinAround(60, 60);
        std::vector<ChartPoint> shifted = points;
        for (ChartPoint &point : shifted)
            point = {point.x + 10, point.y + 10};
        DrawPixelPolyline(thinAround.image, shifted, kInk, PixelPen{1, 0, pen.endDrawn});
        Pixels expected(36, 30);
        for (int y = 0; y < thinAround.image.height; ++y) {
            for (int x = 0; x < thinAround.image.width; ++x) {
                if (thinAround.image.Row(y)[x] == kInk)
                    FillPixels(expected.image,
                               {x - 10 - pen.offset, y - 10 - pen.offset, pen.size, pen.size},
                               kInk);
            }
        }
        Pixels drawn(36, 30);
        DrawPixelPolyline(drawn.image, points, kInk, pen);
        ASSERT_EQ(drawn.Rows(), expected.Rows());
    }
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
