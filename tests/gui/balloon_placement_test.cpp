#include "platform/tooltip/balloon_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr BalloonShape kShape{10, 12, 20, 4};
constexpr QSize kBalloon(180, 44);

struct BalloonCase {
    const char *name;
    QRect area;
    QPoint cursor;
    bool pointerDown;
};

// Screens as they come: a laptop's, a tall one, one beside another (its
// area starting right of the first), one with a panel at the top.
TEST(PlaceBalloon, StaysOnTheScreenOfTheMouseWithThePointerAtTheMouse)
{
    const BalloonCase cases[] = {
        {"middle of 1366x768", QRect(0, 0, 1366, 768), {600, 400}, false},
        {"bottom edge (the time box)", QRect(0, 0, 1366, 768), {600, 760}, true},
        {"bottom right corner (the logo)", QRect(0, 0, 1366, 768), {1360, 750}, true},
        {"just room below", QRect(0, 0, 1366, 768), {600, 768 - 20 - 44}, false},
        {"one pixel short below", QRect(0, 0, 1366, 768), {600, 768 - 20 - 43}, true},
        // No room below; above, the box's top on the area's (148 - 4 - 44).
        {"exactly room above", QRect(0, 100, 640, 100), {320, 148}, true},
        {"right edge", QRect(0, 0, 1600, 1200), {1599, 300}, false},
        {"left edge", QRect(0, 0, 1600, 1200), {0, 300}, false},
        {"second screen, bottom", QRect(1920, 0, 1280, 1024), {1925, 1020}, true},
        {"second screen, its left edge", QRect(1920, 0, 1280, 1024), {1921, 10}, false},
        {"panel at the top, mouse at the top", QRect(0, 32, 1920, 1048), {500, 33}, false},
        {"panel at the bottom", QRect(0, 0, 1920, 1040), {500, 1035}, true},
    };
    for (const BalloonCase &c : cases) {
        SCOPED_TRACE(c.name);
        const BalloonPlacement placed = PlaceBalloon(kBalloon, c.cursor, c.area, kShape);
        const QRect balloon(placed.topLeft, kBalloon);
        EXPECT_TRUE(c.area.contains(balloon));
        EXPECT_EQ(placed.pointerDown, c.pointerDown);
        // Clear of the mouse: below it, or above it.
        const int clearance = placed.pointerDown
                                  ? c.cursor.y() - kShape.aboveCursor - balloon.bottom() - 1
                                  : balloon.top() - c.cursor.y() - kShape.belowCursor;
        EXPECT_EQ(clearance, 0);
        // The tip over the mouse, as long as it stays on the box's edge.
        const int tip = placed.topLeft.x() + placed.tipX;
        EXPECT_GE(placed.tipX, kShape.tipInset);
        EXPECT_LE(placed.tipX, kBalloon.width() - 1 - kShape.tipInset);
        if (c.cursor.x() - c.area.left() >= kShape.tipInset &&
            c.area.right() - c.cursor.x() >= kShape.tipInset) {
            EXPECT_EQ(tip, c.cursor.x());
        }
    }
}

// A screen too low for the balloon above or below the mouse: it stays on the
// screen, over the mouse if it must.
TEST(PlaceBalloon, AScreenTooSmallKeepsTheBalloonOnIt)
{
    const QRect area(0, 0, 640, 60);
    for (const int y : {0, 30, 59}) {
        const BalloonPlacement placed = PlaceBalloon(kBalloon, {320, y}, area, kShape);
        EXPECT_TRUE(area.contains(QRect(placed.topLeft, kBalloon))) << y;
    }
}

} // namespace
