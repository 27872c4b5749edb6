#include "platform/dialog_units.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, ConvertWithTheFontsBaseUnits)
{
    // 6 x 13 base units at 96 dpi: 1.5 and 1.625 pixels a unit, rounded.
    EXPECT_EQ(DialogUnitsToPixelsX(387, 96), 581);
    EXPECT_EQ(DialogUnitsToPixelsY(318, 96), 517);
    EXPECT_EQ(DialogUnitsToPixelsX(4, 96), 6);
    EXPECT_EQ(DialogUnitsToPixelsY(8, 96), 13);
    // At twice the dpi the base units double.
    EXPECT_EQ(DialogUnitsToPixelsX(387, 192), 1161);
    EXPECT_EQ(DialogUnitsToPixelsY(318, 192), 1034);
}

TEST(DialogUnits, RectanglesKeepTheirEdgesOnTheUnitGrid)
{
    // The grid of the main window: 7,54 375 x 216.
    const QRect grid = DialogUnitsToPixels({7, 54, 375, 216}, 96);
    EXPECT_EQ(grid, QRect(11, 88, 573 - 11, 439 - 88));
    EXPECT_EQ(grid.right() + 1, DialogUnitsToPixelsX(7 + 375, 96));
}

} // namespace
