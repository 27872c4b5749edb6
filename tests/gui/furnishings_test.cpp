#include "app/about_box.h"
#include "platform/tooltip/cpp_tooltip.h"
#include "platform/tooltip/tooltip_balloon.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(CAboutBox, ShowsTitleAndVersionWhenShown)
{
    CAboutBox about;
    about.title = QStringLiteral("J6 Kurvex");
    about.text = QStringLiteral("V 1.2.0.2");
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("J6 Kurvex"));
    EXPECT_EQ(about.findChild<QLabel *>("versionLabel")->text(), QStringLiteral("V 1.2.0.2"));
    // Only the caption's close box: the window system draws no minimise or
    // maximise button for a window that customises its hints without them.
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QTest::mouseClick(about.findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

// A shown window with one button that the tooltip explains.
struct ButtonToolTip : testing::Test {
    void SetUp() override
    {
        button.resize(80, 30);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    QPushButton button{&window};
    CPPToolTip toolTip{&window};
};

TEST_F(ButtonToolTip, ShowsAfterRestAndHidesOnAKey)
{
    toolTip.AddTool(&button, QStringLiteral("click to calculate profile"));
    QTest::mouseMove(&button, QPoint(10, 10));
    QTest::qWait(CPPToolTip::InitialDelayMs / 2);
    EXPECT_FALSE(toolTip.IsShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolTip.IsShown(); }, 3000));
    EXPECT_EQ(toolTip.ShownText(), QStringLiteral("click to calculate profile"));
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_FALSE(toolTip.IsShown());
}

// Without a compositor a translucent window shows black where nothing is
// painted: the balloon's window is cut to its shape instead.
TEST(ToolTipBalloon, IsShapedByAMaskOfTheRoundedBoxAndItsPointer)
{
    ToolTipBalloon balloon;
    balloon.ShowText(QStringLiteral("Show/hide curve"), QPoint(200, 200));
    EXPECT_FALSE(balloon.testAttribute(Qt::WA_TranslucentBackground));
    const QRegion shape = balloon.mask();
    ASSERT_FALSE(shape.isEmpty());
    const int w = balloon.width(), h = balloon.height();
    for (const QPoint outside :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, 11), QPoint(w - 1, h - 1), QPoint(0, h - 1)})
        EXPECT_FALSE(shape.contains(outside)) << outside.x() << "," << outside.y();
    for (const QPoint inside :
         {QPoint(12, 1), QPoint(w / 2, h / 2), QPoint(w / 2, h - 1), QPoint(0, h / 2 + 5)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    // Every pixel the balloon paints lies inside its shape.
    const QImage painted = balloon.grab().toImage();
    EXPECT_EQ(painted.pixelColor(w / 2, h - 1), QColor(0, 0, 0)); // the outline
}

// A right click opens the grid's menu: the control's balloon must not cover
// the entries, however long the mouse rests.
TEST_F(ButtonToolTip, ShowsNothingWhileAMenuIsOpen)
{
    toolTip.AddTool(&button, QStringLiteral("parameters of the selected calculation"));
    QMenu menu;
    menu.addAction(QStringLiteral("Copy table"));
    QTest::mouseMove(&button, QPoint(10, 10));
    menu.popup(button.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::qWait(2 * CPPToolTip::InitialDelayMs);
    EXPECT_FALSE(toolTip.IsShown());
    menu.close();
    QTest::mouseMove(&button, QPoint(12, 12));
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolTip.IsShown(); }, 3000));
}

TEST_F(ButtonToolTip, ShowsTheTextLastGivenForAControl)
{
    toolTip.AddTool(&button, QStringLiteral("result of the last calculation"));
    toolTip.UpdateTipText(&button, QStringLiteral("/a/long/path.ini"));
    QTest::mouseMove(&button, QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolTip.IsShown(); }, 3000));
    EXPECT_EQ(toolTip.ShownText(), QStringLiteral("/a/long/path.ini"));
}

// Near the bottom of the screen (the diagram's time box, its logo) the
// balloon turns over and stands above the mouse, whole on the screen.
TEST(ToolTipBalloon, NearTheBottomEdgeStandsAboveTheMouse)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ToolTipBalloon balloon;
    const QPoint cursor(area.center().x(), area.bottom() - 2);
    balloon.ShowText(QStringLiteral("time under the mouse in the chart"), cursor);
    EXPECT_TRUE(balloon.PointsDown());
    EXPECT_TRUE(area.contains(balloon.geometry()));
    EXPECT_LT(balloon.geometry().bottom(), cursor.y());
    // The pointer at the bottom, in the shape.
    const QRegion shape = balloon.mask();
    const int w = balloon.width(), h = balloon.height();
    EXPECT_TRUE(shape.contains(QPoint(cursor.x() - balloon.x(), h - 2)));
    EXPECT_FALSE(shape.contains(QPoint(0, h - 1)));
    EXPECT_TRUE(shape.contains(QPoint(w / 2, 0)));
}

// The status field's whole text in its tooltip: two lines, the second a path
// that may be wider than the screen.
TEST(ToolTipBalloon, ShowsEveryLineAndNoWiderThanTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QFontMetrics metrics(QApplication::font());
    ToolTipBalloon balloon;
    const QString path = QStringLiteral("/tmp/projects/axis-drive-tuning/station-14/move.ini");
    balloon.ShowText(QStringLiteral("Parameter file opened:\n") + path, area.center());
    EXPECT_GE(balloon.height(), 2 * metrics.lineSpacing());
    EXPECT_GE(balloon.width(), metrics.horizontalAdvance(path));
    EXPECT_LT(balloon.width(), metrics.horizontalAdvance(QStringLiteral("Parameter file opened:")) +
                                   metrics.horizontalAdvance(path));
    const QString wide = QStringLiteral("/") + QString(area.width() / 4, QLatin1Char('w'));
    balloon.ShowText(QStringLiteral("Parameter file opened:\n") + wide, area.center());
    EXPECT_TRUE(area.contains(balloon.geometry()));
    EXPECT_GE(balloon.height(), 3 * metrics.lineSpacing());
}

} // namespace
