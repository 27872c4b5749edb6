#include "controls/icon_button.h"

#include "resources/icons.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Button : ::testing::Test {
    Button()
    {
        button.resize(75, 40);
        button.setAutoDefault(false);
        button.AssignIcons(IconIds::FloppyDisk, 0);
    }
    QRgb Pixel(int x, int y) { return button.grab().toImage().pixel(x, y); }
    QRgb Role(QPalette::ColorRole role) const { return button.palette().color(role).rgb(); }

    CIconButton button;
};

TEST_F(Button, RaisedBorderStartsAtTheEdge)
{
    EXPECT_EQ(Pixel(0, 0), Role(QPalette::Light));
    EXPECT_EQ(Pixel(1, 1), Role(QPalette::Midlight));
    EXPECT_EQ(Pixel(74, 39), Role(QPalette::Shadow));
    EXPECT_EQ(Pixel(73, 38), Role(QPalette::Dark));
    EXPECT_EQ(Pixel(10, 20), Role(QPalette::Button)); // the face
}

TEST_F(Button, PressedBorderIsOneShadowLineAndTheIconMoves)
{
    const QImage idle = button.grab().toImage();
    button.setDown(true);
    const QImage pressed = button.grab().toImage();
    EXPECT_EQ(pressed.pixel(0, 0), Role(QPalette::Dark));
    EXPECT_EQ(pressed.pixel(74, 39), Role(QPalette::Dark));
    // The icon, centred at (21, 4), is drawn one pixel right and down.
    const QRect icon(21, 4, 32, 32);
    EXPECT_EQ(pressed.copy(icon.translated(1, 1)), idle.copy(icon));
}

TEST_F(Button, FocusAddsABlackFrameOutsideTheBorder)
{
    QWidget window;
    auto *focused = new CIconButton(&window);
    focused->resize(75, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());
    const QImage picture = focused->grab().toImage();
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(1, 1), Role(QPalette::Light));
}

TEST_F(Button, UnknownIconLeavesFaceAndBorderOnly)
{
    button.AssignIcons(999, 0);
    EXPECT_EQ(Pixel(37, 20), Role(QPalette::Button));
}

} // namespace
