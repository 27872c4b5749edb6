/*
 * Draws white lines on small black images and compares the result as text, so that each expected
 * string is a picture of the exact pixels. Thin lines leave out their end pixel, and wide lines
 * cover both ends.
 */
#include "platform/raster_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The image as rows of "#" (drawn) and "." (untouched).
std::string Rows(const QImage &image)
{
    // Only pure white counts as drawn; any other colour appears as a dot.
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            rows += image.pixel(x, y) == qRgb(255, 255, 255) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined content, so it is filled before anything is drawn.
    image.fill(Qt::black);
    return image;
}

TEST(ThinLine, DrawsTheStartAndLeavesOutTheEnd)
{
    QImage image = Blank(10, 9);
    // Each segment leaves out its end, but the next one starts there, so the corner (4, 2) is
    // drawn and only the last point (8, 8) stays empty. The line from x = 2 to 7 likewise fills
    // five pixels, 2 to 6.
    DrawThinPolyline(image, {QPoint(0, 8), QPoint(4, 2), QPoint(8, 8)}, qRgb(255, 255, 255));
    DrawThinLine(image, QPoint(2, 0), QPoint(7, 0), qRgb(255, 255, 255));
    EXPECT_EQ(Rows(image), "..#####...\n"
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
    QImage image = Blank(4, 3);
    DrawThinLine(image, QPoint(-5, 1), QPoint(10, 1), qRgb(255, 255, 255));
    // Start and end are the same pixel, and since the end is left out, nothing remains.
    DrawThinLine(image, QPoint(2, 2), QPoint(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(Rows(image), "....\n"
                           "####\n"
                           "....\n");
}

TEST(WideLine, StampsABlockOnEveryPixelEndsIncluded)
{
    QImage image = Blank(9, 6);
    // Width 3 reaches one pixel to each side: (1, 1) covers columns and rows 0 to 2, and the end
    // (7, 3) covers columns 6 to 8 in rows 2 to 4.
    DrawWidePolyline(image, {QPoint(1, 1), QPoint(5, 1), QPoint(7, 3)}, qRgb(255, 255, 255), 3);
    EXPECT_EQ(Rows(image), "#######..\n"
                           "########.\n"
                           "#########\n"
                           ".....####\n"
                           "......###\n"
                           ".........\n");
}

} // namespace
