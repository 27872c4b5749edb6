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
    EXPECT_EQ(Pixel(1, 1), ThreeDLightColor(button.palette()).rgb());
    // The 3-D light line is never darker than the face, or the button looks etched.
    EXPECT_GE(QColor(Pixel(1, 1)).lightness(), QColor(Role(QPalette::Button)).lightness());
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

// Focus after a click or after Tab alike: dotted, one pixel, three pixels
// inside the border's outer edge.
TEST_F(Button, FocusRectangleIsDottedInsideTheBorderAfterAClick)
{
    QWidget window;
    auto *clicked = new CIconButton(&window);
    clicked->resize(75, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(clicked, Qt::LeftButton);
    ASSERT_TRUE(clicked->hasFocus());
    const QImage picture = clicked->grab().toImage();
    const QRgb text = Role(QPalette::ButtonText), face = Role(QPalette::Button);
    // The border starts at (1, 1) inside the black frame; the dots at (4, 4).
    EXPECT_EQ(picture.pixel(4, 4), text);
    EXPECT_EQ(picture.pixel(5, 4), face);
    EXPECT_EQ(picture.pixel(6, 4), text);
    EXPECT_EQ(picture.pixel(4, 5), face);
    EXPECT_EQ(picture.pixel(70, 34), text); // the right edge, x = 75 - 1 - 4
    EXPECT_EQ(picture.pixel(70, 35), face);
    EXPECT_EQ(picture.pixel(69, 35), text); // the bottom edge
    EXPECT_EQ(picture.pixel(3, 3), face);
    EXPECT_EQ(picture.pixel(7, 7), face);
}

TEST(DottedOutline, EveryOtherPixelOfTheOutline)
{
    const std::vector<QPoint> points = DottedOutline(QRect(0, 0, 5, 3));
    const std::vector<QPoint> expected{{0, 0}, {0, 2}, {2, 0}, {2, 2}, {4, 0}, {4, 2}};
    EXPECT_EQ(points, expected);
    EXPECT_EQ(DottedOutline(QRect(10, 10, 67, 32)).size(), std::size_t{(67 + 32) - 2});
}

TEST_F(Button, UnknownIconLeavesFaceAndBorderOnly)
{
    button.AssignIcons(999, 0);
    EXPECT_EQ(Pixel(37, 20), Role(QPalette::Button));
}

} // namespace
