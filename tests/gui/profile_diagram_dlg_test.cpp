/*
 * Operates the main window and its diagram window as a user would, by clicks on buttons, boxes and
 * menu items, and checks the resulting texts, chart state, clipboard and files. The fixture
 * selects Mode 1 and calculates once, so its tests start from a finished profile with the diagram
 * open. A fake save dialog supplies the file name, which keeps the export path free of user input.
 * The layout tests call the geometry functions alone, and the tooltip tests wait for the balloon
 * window to appear.
 */
#include "app/kurvex_dlg.h"
#include "diagram/diagram_layout.h"
#include "diagram/diagram_placement.h"

#include "controls/popup_menu_wnd.h"
#include "platform/tooltip/tooltip_balloon.h"
#include "support/main_window_helpers.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The main window after "&CALC" in Mode 1 with the sample values.
struct CalculatedDiagram : ::testing::Test {
    CalculatedDiagram()
        : window({QStringLiteral(J6_KURVEX_PROGRAM), {}, &saveDialog, true}),
          diagram(window.Diagram()), chart(diagram.Chart())
    {
        // The index counts from 0, so 0 is Mode 1. The mode comes first because selecting one
        // resets the chart's states.
        SelectMode(0);
        QTest::mouseClick(window.findChild<QPushButton *>("calcButton"), Qt::LeftButton);
    }
    // The leading :: is needed, since inside the fixture this member hides the helper of the same
    // name.
    void SelectMode(int index) { ::SelectMode(window, index); }
    QString Text(const char *name) const
    {
        const auto *label = diagram.findChild<QLabel *>(name);
        // A label that is not found gives a text that fails the comparison, instead of a null
        // pointer that would end the whole test run.
        return label ? label->text() : QStringLiteral("(missing)");
    }
    QPushButton *Box(const QString &name) const { return diagram.findChild<QPushButton *>(name); }
    // Opens the options menu and clicks its item at the index (0 the title).
    void ChooseOptionsItem(std::size_t index)
    {
        // Queued first, because ShowOptionsMenu stays in the menu's loop until an item is chosen.
        // The menu is not handed out to the test, so the lambda looks for it among the visible
        // top-level windows.
        QTimer::singleShot(0, &diagram, [index] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *menu = qobject_cast<CPopupMenuWnd *>(widget);
                if (!menu || !menu->isVisible())
                    continue;
                // The checked at() throws on an index past the last item, where an unchecked one
                // would click at a meaningless position.
                const MenuItem &item = menu->Items().at(index);
                const QPoint centre(40, item.top + item.height / 2);
                // Qt drops a move to where the mouse already is.
                QTest::mouseMove(menu, centre - QPoint(10, 0));
                QTest::mouseMove(menu, centre);
                QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
            }
        });
        diagram.ShowOptionsMenu(100, 100);
    }
    QString StatusText() const { return window.findChild<QLabel *>("statusLabel")->text(); }

    // The order of these members is a rule: the window receives the dialog's address, and the two
    // references are taken from the finished window. Destruction runs the other way, so the dialog
    // outlives the window that uses it.
    FakeSaveFileDialog saveDialog;
    CJ6_KurvexDlg window;
    CProfileDiagramDlg &diagram;
    CProfileChart &chart;
};

TEST_F(CalculatedDiagram, OpensWithTheProfileAndTheStartStates)
{
    EXPECT_TRUE(diagram.isVisible());
    EXPECT_EQ(diagram.windowTitle(), QStringLiteral("JAVS profile - sample 1"));
    // The three phases add up to 0.063246 + 0.136754 + 0.063246 = 0.263246 s, shown with three
    // decimals.
    EXPECT_EQ(Text("totalTimeLabel"), QStringLiteral("t=0.263s [1052]"));
    EXPECT_EQ(Box("highlightBox1")->text(), QStringLiteral(" Acceleration   [units/s\u00B2]"));
    EXPECT_EQ(chart.labels[1], "- ta= 0.063246 s -");
    EXPECT_EQ(chart.labels[2], "- tc= 0.136754 s -");
    EXPECT_EQ(chart.labels[3], "- td= 0.063246 s -");
    // The four entries stand for jerk, acceleration, speed and distance, in this order; the
    // numbers in the names of the boxes and readouts follow it too.
    EXPECT_EQ(chart.curveVisible, (std::array<int, 4>{0, 1, 1, 0}));
    EXPECT_TRUE(Box("showBox1")->isChecked());
    EXPECT_FALSE(Box("showBox0")->isChecked());
    EXPECT_TRUE(Box("highlightBox2")->isChecked());
    EXPECT_FALSE(Box("markerBox")->isChecked());
}

TEST_F(CalculatedDiagram, BoxesChangeTheChartAndSelectingAModeResetsIt)
{
    QTest::mouseClick(Box("showBox0"), Qt::LeftButton);
    // This curve starts highlighted, so the click takes the highlight away and its pen goes from 3
    // back to 1; the other two clicks switch something on.
    QTest::mouseClick(Box("highlightBox1"), Qt::LeftButton);
    QTest::mouseClick(Box("markerBox"), Qt::LeftButton);
    EXPECT_EQ(chart.curveVisible, (std::array<int, 4>{1, 1, 1, 0}));
    EXPECT_EQ(chart.curvePenWidth, (std::array<int, 4>{1, 1, 3, 1}));
    EXPECT_EQ(chart.timeMarkers, 1);
    diagram.hide();
    diagram.show();
    EXPECT_TRUE(Box("showBox0")->isChecked()); // hiding keeps the states
    // Selecting a mode restores the start states of the chart without a new calculation: curves 1
    // and 2 shown and highlighted, markers off.
    SelectMode(1);
    EXPECT_EQ(chart.curveVisible, (std::array<int, 4>{0, 1, 1, 0}));
    EXPECT_EQ(chart.curvePenWidth, (std::array<int, 4>{1, 3, 3, 1}));
    EXPECT_EQ(chart.timeMarkers, 0);
}

TEST_F(CalculatedDiagram, ReadoutFollowsTheMouse)
{
    // The plot begins at x = 4, so 2 lies left of it and reads as time 0 rather than as a negative
    // time.
    diagram.UpdateReadout(2);
    EXPECT_EQ(Text("timeReadout"), QStringLiteral("0.0000"));
    EXPECT_EQ(Text("readout0"), QStringLiteral("0"));
    // The right end of the plot, where the time is the total. The distance there is the speed
    // times the constant phase and one ramp: 1000 * (0.136754 + 0.063246) = 200.
    diagram.UpdateReadout(chart.clientWidth - 4);
    EXPECT_EQ(Text("timeReadout"), QStringLiteral("0.2632"));
    EXPECT_EQ(Text("readout3"), QStringLiteral("200.000000"));
    // Just past half of the total time, about 0.13 s. The constant phase lasts from 0.063 s to 0.2
    // s, so the exact width of the window does not matter.
    diagram.UpdateReadout(chart.clientWidth / 2 + 4);
    EXPECT_EQ(Text("readout2"), QStringLiteral("1000.000000")); // the constant phase
    // A mouse move over the chart reaches the readout through its client area.
    QTest::mouseMove(&chart, QPoint(chart.contentsRect().left() + 2, 10));
    EXPECT_EQ(Text("timeReadout"), QStringLiteral("0.0000"));
}

TEST_F(CalculatedDiagram, CopiesTheChartsClientAreaReplacingTheClipboard)
{
    // A text is put there first, so that the check below can tell a replaced clipboard from one to
    // which an image was merely added.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(diagram.findChild<QPushButton *>("copyButton"), Qt::LeftButton);
    const QImage first = QGuiApplication::clipboard()->image();
    EXPECT_EQ(first.size(), chart.contentsRect().size());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    // The logo copies the whole diagram window, the copy button only the chart without its frame.
    QTest::mouseClick(diagram.findChild<QWidget *>("logoPicture"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), diagram.size());
}

TEST_F(CalculatedDiagram, ColorSetSwitchRecoloursTheSamples)
{
    chart.SetColorSet(1);
    // Called after SetColorSet, so that the sample labels take over the chart's new colours.
    diagram.UpdateColorSamples();
    const auto samples = diagram.findChildren<CColorLabel *>();
    std::vector<std::uint32_t> colors;
    for (const CColorLabel *label : samples)
        colors.push_back(label->BackgroundColor());
    // Searches all the labels for the colour, so the test does not depend on the order in which
    // findChildren returns them.
    EXPECT_NE(std::find(colors.begin(), colors.end(), 0xFF0000u), colors.end()); // blue jerk
    EXPECT_NE(std::find(colors.begin(), colors.end(), 0x0000C0u), colors.end()); // dark red
}

TEST_F(CalculatedDiagram, OptionsMenuSavesTheChartAsTheWindowShowsIt)
{
    TempDir dir;
    const QString png = QString::fromStdString((dir.Path() / "chart.png").string());
    saveDialog.answer = png;
    ChooseOptionsItem(4); // title, separator, colour set, separator, save
    EXPECT_EQ(saveDialog.asked.filter, QStringLiteral("PNG image (*.png);;SVG image (*.svg)"));
    // The saved file has the size and the pixels of the picture in the window, compared in one
    // common format.
    EXPECT_EQ(QImage(png, "PNG").convertToFormat(QImage::Format_RGB32), chart.Picture());
    EXPECT_EQ(StatusText(), QStringLiteral("Chart image saved:\n") + png);
    // The item two places above would have switched the colour set; the unchanged 0 shows that the
    // click met the save item.
    EXPECT_EQ(chart.colorSet, 0);

    // The folder "no" is not created, so opening the file fails and the error path runs.
    saveDialog.answer = QString::fromStdString((dir.Path() / "no" / "chart.svg").string());
    ChooseOptionsItem(4);
    EXPECT_TRUE(StatusText().startsWith(QStringLiteral("cannot write ")))
        << StatusText().toStdString();
    // The status field turns red on an error. Colours are held with red in the lowest byte, so
    // 0x0000FF is red.
    EXPECT_EQ(window.findChild<CColorLabel *>("statusLabel")->BackgroundColor(), 0x0000FFu);
}

TEST_F(CalculatedDiagram, ExportButtonAsksForTheFile)
{
    QTest::mouseClick(diagram.findChild<QPushButton *>("exportButton"), Qt::LeftButton);
    EXPECT_EQ(saveDialog.count, 1);
}

TEST_F(CalculatedDiagram, EnterAndEscapeOnlyHideTheWindow)
{
    QTest::keyClick(&diagram, Qt::Key_Escape);
    EXPECT_FALSE(diagram.isVisible());
    // Shown again before the next key, so that each way of closing is tried on a visible window.
    diagram.show();
    QTest::keyClick(&diagram, Qt::Key_Return);
    EXPECT_FALSE(diagram.isVisible());
    diagram.show();
    diagram.close();
    EXPECT_FALSE(diagram.isVisible());
    // The chart object survives all three ways of closing, and so do its states.
    EXPECT_EQ(chart.curveVisible, (std::array<int, 4>{0, 1, 1, 0}));
}

// Whatever the diagram shows belongs to the last calculation: after a failed
// one, the empty chart without times; it is not brought up for the error.
TEST_F(CalculatedDiagram, FailedRunShowsTheEmptyChartWithoutTimes)
{
    // Fills the readouts first; without this the check for empty texts after the failed run would
    // also pass if nothing had been cleared.
    diagram.UpdateReadout(100);
    ASSERT_FALSE(Text("readout2").isEmpty());
    QTest::mouseClick(Box("markerBox"), Qt::LeftButton);
    auto *grid = window.findChild<CParamGrid *>("paramGrid");
    // The 0 in this cell makes the calculation fail. The cell in row 8 holds the set's name, which
    // the title takes over even after a failed run.
    grid->Grid().StoreUserValue(1, 1, "0");
    grid->Grid().StoreUserValue(8, 1, "failed set");
    QTest::mouseClick(window.findChild<QPushButton *>("calcButton"), Qt::LeftButton);
    EXPECT_TRUE(diagram.isVisible());
    EXPECT_EQ(diagram.windowTitle(), QStringLiteral("JAVS profile - failed set"));
    EXPECT_TRUE(Text("totalTimeLabel").isEmpty());
    EXPECT_TRUE(Text("readout2").isEmpty());
    for (const std::string &label : {chart.labels[1], chart.labels[2], chart.labels[3]})
        EXPECT_TRUE(label.empty());
    chart.Redraw();
    const QImage picture = chart.Picture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Only the background and the axis colour may occur, so any remaining pixel of a curve
            // fails the test and is reported with its position.
            ASSERT_TRUE(pixel == qRgb(0, 0, 255) || pixel == qRgb(255, 255, 255)) << x << "," << y;
        }
    }
    // Moving over the empty chart must not bring back values of the former profile.
    diagram.UpdateReadout(100);
    EXPECT_TRUE(Text("readout2").isEmpty());

    // A failed run leaves the window as it was: open in the first part of the test, hidden here.
    diagram.hide();
    QTest::mouseClick(window.findChild<QPushButton *>("calcButton"), Qt::LeftButton);
    EXPECT_FALSE(diagram.isVisible());
}

TEST(DiagramLayout, RightBlockNarrowsBelow565Pixels)
{
    const DiagramLayout wide = ComputeDiagramLayout(565, 400);
    // The right block is 150 wide and ends 2 pixels before the window's edge: 565 - 152 = 413. The
    // two buttons share this width, 413 + 75 = 488 and 488 + 75 = 563, and the chart keeps 2
    // pixels on either side, 565 - 4 = 561.
    EXPECT_EQ(wide.logo, QRect(565 - 152, 345, 150, 50));
    EXPECT_EQ(wide.copyButton, QRect(413, 300, 75, 40));
    EXPECT_EQ(wide.exportButton, QRect(488, 300, 75, 40));
    EXPECT_EQ(wide.chart, QRect(2, 2, 561, 263));
    const DiagramLayout narrow = ComputeDiagramLayout(564, 400);
    // One pixel less in width and the block drops from 150 to 134, which puts its left side at 564
    // - 136 = 428. The readouts end at 215 + 200 = 415, to the left of it.
    EXPECT_EQ(narrow.logo.width(), 134);
    EXPECT_EQ(narrow.logo.left(), 564 - 134 - 2);
    EXPECT_EQ(narrow.readouts[3], QRect(215, 400 - 130 + 75, 200, 20));
    EXPECT_EQ(narrow.timeReadout, QRect(215, 370, 200, 20));
}

TEST(DiagramLayout, MinimumSizeIsTheSmallestAtWhichEverythingFits)
{
    DiagramNeeds needs;
    needs.totalTimeWidth = 60;
    const QSize minimum = DiagramMinimumSize(needs);
    const auto fits = [&needs](int width, int height) {
        return DiagramLayoutFits(ComputeDiagramLayout(width, height), width, height, needs);
    };
    // Both directions are tested by themselves: the minimum fits, and taking one pixel from either
    // the width or the height no longer does.
    EXPECT_TRUE(fits(minimum.width(), minimum.height()));
    EXPECT_FALSE(fits(minimum.width() - 1, minimum.height()));
    EXPECT_FALSE(fits(minimum.width(), minimum.height() - 1));
    EXPECT_FALSE(fits(480, 360)); // the buttons overlap there
    // The buttons are what needs the width at this text width, the chart the height.
    const DiagramLayout layout = ComputeDiagramLayout(minimum.width(), minimum.height());
    EXPECT_EQ(layout.copyButton.width(), DiagramNeeds::IconButtonWidth);
    EXPECT_EQ(layout.chart.height(), DiagramNeeds::ChartHeight);
    // A wider text widens the window with it.
    needs.totalTimeWidth = 130;
    // Once the text is the widest need, the minimum gives it exactly its 130 pixels and no more.
    EXPECT_EQ(ComputeDiagramLayout(DiagramMinimumSize(needs).width(), 500).totalTime.width(), 130);
}

TEST_F(CalculatedDiagram, ShrunkToItsMinimumShowsTheTotalTimeWhole)
{
    diagram.resize(200, 100);
    // The request for 200 x 100 is below the minimum, so Qt enlarges it to the minimum size; the
    // checks below then run at the tightest size a user can reach.
    ASSERT_EQ(diagram.size(), diagram.minimumSize());
    const auto *label = diagram.findChild<QLabel *>("totalTimeLabel");
    // Compares the width of the text in the label's own font with the room inside the label, so it
    // holds for whatever font the system supplies.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_TRUE(DiagramLayoutFits(ComputeDiagramLayout(diagram.width(), diagram.height()),
                                  diagram.width(), diagram.height(), DiagramNeeds{}));
}

// Off screen, where the screen is smaller than the pair: on the screen and
// clear of CALC (WindowPairPlacement has the cases); then it stays where the
// user puts it.
TEST(DiagramWindow, OpensOnTheScreenOnceThenStaysWhereMoved)
{
    MainWindowUnderTest window;
    window.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.dialog));
    window.SelectMode(0);
    QTest::mouseClick(window.calc, Qt::LeftButton);
    CProfileDiagramDlg &diagram = window.dialog.Diagram();
    ASSERT_TRUE(diagram.isVisible());
    const QRect available = window.dialog.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(diagram.frameGeometry()));
    EXPECT_TRUE(available.contains(window.dialog.frameGeometry()));
    // The frame geometry is in screen coordinates, so the button's corner is mapped to the screen
    // before the two rectangles are compared.
    EXPECT_FALSE(diagram.frameGeometry().intersects(
        QRect(window.calc->mapToGlobal(QPoint(0, 0)), window.calc->size())));
    // Moved while visible, then hidden: the next calculation shows the window again but must not
    // place it a second time.
    diagram.move(40, 30);
    diagram.hide();
    QTest::mouseClick(window.calc, Qt::LeftButton);
    EXPECT_TRUE(diagram.isVisible());
    EXPECT_EQ(diagram.pos(), QPoint(40, 30));
}

// The logo and the total time copy when a click ends inside them: once for a
// click, not for a release dragged outside, once for a double click.
TEST_F(CalculatedDiagram, LogoAndTotalTimeCopyOnAReleaseInsideOnce)
{
    int copies = 0;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                     [&copies] { ++copies; });
    for (const char *name : {"logoPicture", "totalTimeLabel"}) {
        SCOPED_TRACE(name);
        auto *control = diagram.findChild<QWidget *>(name);
        const QPoint inside(5, 5);
        copies = 0;
        QTest::mouseClick(control, Qt::LeftButton, {}, inside);
        EXPECT_EQ(copies, 1);
        copies = 0;
        QTest::mousePress(control, Qt::LeftButton, {}, inside);
        // The control that got the press also gets this release, so it has to look at the
        // position: x = -20 is outside and nothing is copied.
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(-20, 5));
        EXPECT_EQ(copies, 0);
        // A double click: a click, then the double-click press and its release.
        copies = 0;
        QTest::mouseClick(control, Qt::LeftButton, {}, inside);
        QTest::mouseDClick(control, Qt::LeftButton, {}, inside);
        EXPECT_EQ(copies, 1);
    }
}

TEST_F(CalculatedDiagram, ChartEdgeIsTwoPixelsSunken)
{
    EXPECT_EQ(chart.frameWidth(), 2);
    EXPECT_EQ(chart.contentsRect(), chart.rect().adjusted(2, 2, -2, -2));
    // Grabs the widget with its frame, which the chart's own picture does not contain. The inner
    // and the outer ring of the two-pixel edge are compared separately, each at two opposite
    // corners.
    const QImage edge = chart.grab().toImage();
    const auto lightness = [&edge](int x, int y) { return QColor(edge.pixel(x, y)).lightness(); };
    // Shadows above and left, lights below and right.
    EXPECT_LT(lightness(1, 1), lightness(chart.width() - 2, chart.height() - 2));
    EXPECT_LT(lightness(0, 0), lightness(chart.width() - 1, chart.height() - 1));
}

// The text the balloon shows after the mouse rests on the control.
QString RestingToolTip(QWidget *control)
{
    // Two different positions, so that at least one move is delivered even if the mouse already
    // rests on one of them.
    QTest::mouseMove(control, QPoint(3, 3));
    QTest::mouseMove(control, QPoint(4, 4));
    QString shown;
    const bool appeared = QTest::qWaitFor(
        [&shown] {
            // Hidden balloons may still exist with an old text, so only a visible one counts. The
            // poll ends with its first text or after 3 seconds, in which case the function returns
            // an empty text.
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *balloon = qobject_cast<ToolTipBalloon *>(widget);
                    balloon && balloon->isVisible())
                    shown = balloon->Text();
            }
            return !shown.isEmpty();
        },
        3000);
    EXPECT_TRUE(appeared) << "no balloon over " << control->objectName().toStdString();
    // Without this the balloon could still be visible in the next call, which would then return
    // the text of the previous control.
    QTest::keyClick(control, Qt::Key_Shift); // hides it again
    return shown;
}

TEST_F(CalculatedDiagram, EveryControlExplainsItself)
{
    // The fixture does not show the main window, and the mouse can rest only on controls that are
    // on the screen.
    window.show();
    // Side by side, so that the mouse over one window is not over the other;
    // the small screen off screen has no room for that.
    diagram.move(window.frameGeometry().right() + 1, window.frameGeometry().top());
    const std::pair<QWidget *, const char *> controls[] = {
        {window.findChild<QWidget *>("closeButton"), "close the program"},
        {window.findChild<QWidget *>("statusLabel"), "result of the last calculation"},
        {window.findChild<QWidget *>("paramGrid"), "type into a value to change it"},
        {diagram.findChild<QWidget *>("readout2"), "value of the curve under the mouse"},
        {diagram.findChild<QWidget *>("timeReadout"), "time under the mouse"},
        {diagram.findChild<QWidget *>("colorSample1"), "colour of the curve"},
    };
    for (const auto &[control, text] : controls) {
        SCOPED_TRACE(text);
        // Stops at a control that was not found, before the helper uses the pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(RestingToolTip(control).contains(QString::fromLatin1(text)));
    }
}

// A path too long for the status field is shortened in its middle there and
// shown whole in the field's tooltip; a text that fits leaves the tooltip as
// it was.
TEST_F(CalculatedDiagram, AShortenedPathIsWholeInTheStatusFieldsTooltip)
{
    window.show();
    diagram.move(window.frameGeometry().right() + 1, window.frameGeometry().top());
    auto *status = window.findChild<CColorLabel *>("statusLabel");
    ASSERT_NE(status, nullptr);
    // The two runs of 40 letters make the path too long for the field, while the file name at the
    // end stays short enough to be kept.
    const QString opened = QStringLiteral("Parameter file opened:\n/home/user/") +
                           QString(40, QLatin1Char('x')) + QStringLiteral("/moves/") +
                           QString(40, QLatin1Char('y')) + QStringLiteral("/last-move.ini");
    status->SetNormalText(opened);
    ASSERT_TRUE(status->IsElided());
    EXPECT_TRUE(status->text().endsWith(QStringLiteral("last-move.ini")));
    // Equality, not just a part of the text: the tooltip has to hold the heading line and the full
    // path while the field is shortened.
    EXPECT_EQ(RestingToolTip(status), opened);
    // Setting a short text has to undo the shortened state and bring back the field's usual
    // explanation.
    status->SetNormalText(QStringLiteral("Parameter file opened:\n/tmp/a.ini"));
    EXPECT_FALSE(status->IsElided());
    EXPECT_TRUE(RestingToolTip(status).contains(QStringLiteral("result of the last calculation")));
}

} // namespace
