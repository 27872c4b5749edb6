#include "app/about_box.h"
#include "platform/tooltip/cpp_tooltip.h"

#include <QLabel>
#include <QPushButton>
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
    QTest::mouseClick(about.findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST(CPPToolTip, ShowsAfterRestAndHidesOnAKey)
{
    QWidget window;
    QPushButton button(&window);
    button.resize(80, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CPPToolTip toolTip(&window);
    toolTip.AddTool(&button, QStringLiteral("click to calculate profile"));
    QTest::mouseMove(&button, QPoint(10, 10));
    QTest::qWait(CPPToolTip::InitialDelayMs / 2);
    EXPECT_FALSE(toolTip.IsShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolTip.IsShown(); }, 3000));
    EXPECT_EQ(toolTip.ShownText(), QStringLiteral("click to calculate profile"));
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_FALSE(toolTip.IsShown());
}

} // namespace
