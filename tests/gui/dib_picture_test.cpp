#include "controls/dib_picture.h"

#include "support/bmp_writer.h"
#include "support/temp_dir.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    std::uint32_t width;
    std::uint32_t height;
    QRect expected;
};

// Inner area 100 x 100 at (1, 1).
TEST(DibPlacement, CentresSmallImagesAndFitsLargeOnes)
{
    const QRect inner(1, 1, 100, 100);
    const PlacementCase cases[] = {
        {40, 20, QRect(31, 41, 40, 20)},  // smaller: own size, centred
        {100, 50, QRect(1, 26, 100, 50)}, // as wide: the scaling branch, unscaled
        {200, 50, QRect(1, 38, 100, 25)}, // 37 pixels below the inner top
        {50, 200, QRect(38, 1, 25, 100)}, {0, 10, QRect()},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ComputeDibPlacement(c.width, c.height, inner), c.expected);
    }
}

TEST(CDibPicture, ShowsTheImageOnGreyOrOnlyGrey)
{
    TempDir dir;
    BmpSpec spec;
    spec.width = 10;
    spec.height = 10;
    spec.bits = 8;
    spec.colorTable = {0xFF0000};
    CDibPicture picture;
    picture.resize(102 + 2 * picture.frameWidth(), 102 + 2 * picture.frameWidth());
    const int inside = picture.frameWidth() + 1;
    ASSERT_TRUE(picture.LoadImageFile(dir.WriteFile("logo.bmp", MakeBmp(spec))));
    QImage shown = picture.grab().toImage();
    EXPECT_EQ(shown.pixelColor(inside + 50, inside + 50), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(inside + 2, inside + 2), QColor(192, 192, 192));

    EXPECT_FALSE(picture.LoadImageFile((dir.Path() / "missing.bmp").string()));
    spec.useRawPixels = true; // a pixel block two rows short
    spec.rawPixels.assign(80, 0);
    EXPECT_TRUE(picture.LoadImageFile(dir.WriteFile("short.bmp", MakeBmp(spec))));
    shown = picture.grab().toImage();
    EXPECT_EQ(shown.pixelColor(inside + 50, inside + 50), QColor(192, 192, 192));
}

} // namespace
