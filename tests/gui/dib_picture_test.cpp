#include "controls/dib_picture.h"

#include "support/bmp_writer.h"
#include "support/fifo_guard.h"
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

BmpSpec RedSquare()
{
    BmpSpec spec;
    spec.width = 10;
    spec.height = 10;
    spec.bits = 8;
    spec.colorTable = {0xFF0000};
    return spec;
}

// The top five rows red, the bottom five skipped.
BmpSpec RedTopHalfRunLengths()
{
    BmpSpec spec = RedSquare();
    spec.compression = 1;
    spec.colorTable = {0, 0xFF0000};
    spec.useRawPixels = true;
    spec.rawPixels = {0, 2, 0, 5}; // five rows up
    for (int row = 0; row < 5; ++row)
        spec.rawPixels.insert(spec.rawPixels.end(), {10, 1, 0, 0});
    return spec;
}

// A 10 x 10 image sits at its own size in the middle of a 100 x 100 inner
// area; the colours seen in its top and its bottom half.
TEST(CDibPicture, ShowsTheImageOnGreyOrOnlyGrey)
{
    TempDir dir;
    FifoGuard fifo((dir.Path() / "fifo.bmp").string());
    BmpSpec shortRows = RedSquare();
    shortRows.useRawPixels = true;
    shortRows.rawPixels.assign(80, 0); // two rows short
    BmpSpec huge = RedSquare();
    huge.width = 32768;
    huge.height = 8192;
    huge.bits = 1;
    huge.useRawPixels = true;
    huge.rawPixels.assign(4096, 0xFF);
    const QColor red(255, 0, 0);
    const QColor grey(192, 192, 192);
    struct PictureCase {
        const char *name;
        std::string path;
        bool loads;
        QColor top;
        QColor bottom;
    };
    const PictureCase cases[] = {
        {"image", dir.WriteFile("logo.bmp", MakeBmp(RedSquare())), true, red, red},
        {"missing", (dir.Path() / "missing.bmp").string(), false, grey, grey},
        {"rows missing", dir.WriteFile("short.bmp", MakeBmp(shortRows)), true, grey, grey},
        {"over 64 MiB decoded", dir.WriteFile("huge.bmp", MakeBmp(huge)), false, grey, grey},
        {"FIFO", fifo.Path(), false, grey, grey},
        {"skipped pixels", dir.WriteFile("rle.bmp", MakeBmp(RedTopHalfRunLengths())), true, red,
         grey},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.name);
        CDibPicture picture;
        picture.resize(102 + 2 * picture.frameWidth(), 102 + 2 * picture.frameWidth());
        const int imageLeft = picture.frameWidth() + 1 + 45;
        EXPECT_EQ(picture.LoadImageFile(c.path), c.loads);
        const QImage shown = picture.grab().toImage();
        EXPECT_EQ(shown.pixelColor(imageLeft + 5, imageLeft + 1), c.top);
        EXPECT_EQ(shown.pixelColor(imageLeft + 5, imageLeft + 8), c.bottom);
        EXPECT_EQ(shown.pixelColor(imageLeft - 40, imageLeft - 40), grey);
    }
    EXPECT_FALSE(fifo.HadToRelease()) << "the picture waited on the FIFO";
}

} // namespace
