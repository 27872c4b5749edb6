/*
 * Drives the popup menu with simulated mouse and key events while its own loop runs, and checks
 * the layout, placement and hit-test functions directly. Track does not return until the menu is
 * done, so the tests that need input hand their steps to TrackWith, which queues them before the
 * loop starts and then returns the chosen command. The geometry tests work on plain item lists and
 * rectangles and open no window.
 */
#include "controls/popup_menu_wnd.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The options menu of the diagram window: a bold disabled title, a separator
// and one item.
struct OptionsMenu : ::testing::Test {
    OptionsMenu()
    {
        menu.UseBlueScheme();
        menu.Init();
        menu.AddItem(MenuItem::Disabled | MenuItem::Bold, "-- options --", 0);
        menu.AddSeparator();
        menu.AddItem(0, "use &colorset 1", 11);
    }
    // Tracks the menu while the actions run inside its loop, one after another.
    int TrackWith(std::vector<std::function<void()>> actions)
    {
        // Queued before Track is called, because nothing after Track runs until the menu has
        // closed. The zero timeout fires as soon as the menu's loop handles events.
        QTimer::singleShot(0, &menu, [this, actions] {
            for (const auto &action : actions)
                action();
        });
        return menu.Track(100, 100);
    }
    // Item 2 with top 25 and height 17 gives y = 25 + 8 = 33. The fixed x of 40 keeps clear of the
    // left edge, which the hit test leaves out.
    QPoint ItemCentre(int index) const
    {
        const MenuItem &item = menu.Items()[static_cast<std::size_t>(index)];
        return QPoint(40, item.top + item.height / 2);
    }

    CPopupMenuWnd menu;
};

TEST_F(OptionsMenu, LaysOutItsItemsFromTheTop)
{
    // A copy, so laying it out here does not touch the menu's own items.
    std::vector<MenuItem> items = menu.Items();
    // The first item starts at 3 and takes 17 rows, the separator 5 and the last item 17: 3 + 17 +
    // 5 + 17 = 42, and 2 more for the lower edge make the 44 that the window gets.
    EXPECT_EQ(LayOutMenuItems(items) + 2, 44);
    EXPECT_EQ(items[0].top, 3);
    EXPECT_EQ(items[1].top, 20);
    EXPECT_EQ(items[1].height, 5);
    EXPECT_EQ(items[2].top, 25);
    EXPECT_EQ(items[2].height, 17);
}

TEST_F(OptionsMenu, ClickOnTheItemReturnsItsCommand)
{
    const int command = TrackWith({[this] {
        EXPECT_EQ(menu.height(), 44);
        QTest::mouseMove(&menu, ItemCentre(2));
        EXPECT_EQ(menu.HoverIndex(), 2);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, ItemCentre(2));
    }});
    EXPECT_EQ(command, 11);
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(OptionsMenu, ClickOutsideOrOnTheTitleChoosesNothing)
{
    EXPECT_EQ(TrackWith({[this] {
                  QTest::mouseMove(&menu, ItemCentre(0));
                  EXPECT_EQ(menu.HoverIndex(), -1); // the title cannot be highlighted
                  QTest::mouseClick(&menu, Qt::LeftButton, {}, ItemCentre(0));
                  EXPECT_TRUE(menu.isVisible());
                  // Above the first item, which starts at y = 3. This click ends the loop with 0,
                  // while the click on the title left the menu open.
                  QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(1, 1));
              }}),
              0);
}

TEST_F(OptionsMenu, MnemonicChoosesTheItem)
{
    EXPECT_EQ(TrackWith({[this] {
                  // No item has X as its mnemonic, so the menu stays open. C follows the & in "use
                  // &colorset 1".
                  QTest::keyClick(&menu, Qt::Key_X);
                  EXPECT_TRUE(menu.isVisible());
                  QTest::keyClick(&menu, Qt::Key_C);
              }}),
              11);
}

// The right button that opened the menu is still down: its release does not
// choose the item under it; the next click does.
TEST_F(OptionsMenu, ReleaseOfTheButtonHeldAtOpeningIsIgnored)
{
    QWidget chart;
    chart.resize(50, 50);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QTest::mousePress(&chart, Qt::RightButton);
    const int command = TrackWith({[this] {
        QTest::mouseMove(&menu, ItemCentre(2));
        QTest::mouseRelease(&menu, Qt::RightButton, {}, ItemCentre(2));
        EXPECT_TRUE(menu.isVisible());
        QTest::mouseClick(&menu, Qt::RightButton, {}, ItemCentre(2));
    }});
    EXPECT_EQ(command, 11);
}

TEST(PopupMenuGeometry, StaysInsideTheWorkAreasRightAndBottom)
{
    const QRect workArea(0, 0, 800, 600);
    EXPECT_EQ(PlaceMenu(QPoint(100, 100), QSize(150, 44), workArea), QPoint(100, 100));
    // The right edge would be at 790 + 150 = 940, so x moves back to 800 - 150 = 650, and y
    // likewise to 600 - 44 = 556.
    EXPECT_EQ(PlaceMenu(QPoint(790, 590), QSize(150, 44), workArea), QPoint(650, 556));
    // Larger than the work area: 800 - 900 would be negative, so the position stops at the area's
    // origin and the menu's top left stays visible.
    EXPECT_EQ(PlaceMenu(QPoint(50, 50), QSize(900, 700), workArea), QPoint(0, 0));
}

TEST(PopupMenuGeometry, HitTestLeavesOutEdgesGapsAndDisabledItems)
{
    std::vector<MenuItem> items(3);
    items[0].flags = MenuItem::Disabled;
    items[1].flags = MenuItem::Separator;
    const int bottom = LayOutMenuItems(items);
    const QSize client(100, bottom + 2);
    EXPECT_EQ(HitTestMenu(items, QPoint(40, 10), client), -1); // disabled
    EXPECT_EQ(HitTestMenu(items, QPoint(40, 30), client), 2);
    EXPECT_EQ(HitTestMenu(items, QPoint(40, 25), client), -1); // the line y = top
    EXPECT_EQ(HitTestMenu(items, QPoint(2, 30), client), -1);  // left edge
    EXPECT_EQ(HitTestMenu(items, QPoint(101, 30), client), -1);
    EXPECT_TRUE(IsInsideMenu(QPoint(100, 44), client));
}

} // namespace
