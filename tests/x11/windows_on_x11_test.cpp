// The windows on a real X server (under_xvfb.sh), alone or under a window
// manager: where the diagram opens, and where the focus goes after a dialog.
#include "app/about_box.h"
#include "app/kurvex_dlg.h"
#include "tables/main_table.h"

#include "support/main_window_helpers.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// How long a window may take to appear: a window manager on a busy machine
// maps it late.
constexpr int kWindowWaitMs = 20000;

// The window manager places and decorates a window some time after it is
// shown (on a busy machine, long after): waits until no frame has moved for
// a while.
bool WaitForFramesToSettle(std::initializer_list<const QWidget *> windows)
{
    constexpr int kQuietPolls = 50;
    QList<QRect> last;
    int quiet = 0;
    return QTest::qWaitFor(
        [&] {
            QList<QRect> frames;
            for (const QWidget *window : windows)
                frames << window->frameGeometry();
            quiet = frames == last ? quiet + 1 : 0;
            last = frames;
            return quiet >= kQuietPolls;
        },
        10000);
}

// The frame's margins as the window manager announces them (left, right,
// top, bottom), if it has yet.
std::optional<QMargins> AnnouncedFrameMargins(const QWidget &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!xprop.waitForFinished(5000))
        return std::nullopt;
    const QString answer = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype equals = answer.indexOf(QLatin1String(" = "));
    if (equals < 0)
        return std::nullopt;
    const QStringList values = answer.mid(equals + 3).trimmed().split(QLatin1String(", "));
    if (values.size() != 4)
        return std::nullopt;
    return QMargins(values[0].toInt(), values[2].toInt(), values[1].toInt(), values[3].toInt());
}

// Under a window manager, waits until Qt knows the frame the manager has
// announced. Asked earlier, Qt reads the frame from the window tree instead,
// and keeps what it found there while the manager was still building it (a
// frame smaller than the window) until the window is configured again.
bool WaitForTheFrame(const QWidget &window)
{
    if (qEnvironmentVariable("J6_TEST_WINDOW_MANAGER", QStringLiteral("none")) ==
        QLatin1String("none"))
        return true;
    return QTest::qWaitFor(
        [&window] {
            const std::optional<QMargins> announced = AnnouncedFrameMargins(window);
            return announced && window.windowHandle()->frameMargins() == *announced;
        },
        10000);
}

bool WaitUntilActive(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitFor([&window] { return window.isActiveWindow(); }, 5000);
}

// Cancels each modal dialog once it has the focus, while the object lives.
class DialogCanceller
{
  public:
    DialogCanceller()
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->isActiveWindow())
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        });
        timer.start(50);
    }

  private:
    QTimer timer;
};

// A window's frame and client rectangles, for a failure's message.
std::string Describe(const QWidget &window)
{
    const auto text = [](const QRect &r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + "x" + std::to_string(r.height());
    };
    return "frame " + text(window.frameGeometry()) + " client " + text(window.geometry());
}

QRect OnScreen(const QWidget &widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }

// What must stay visible of the main window when the diagram opens: CALC,
// the mode selection and the result cells.
std::vector<std::pair<std::string, QRect>> KeptVisible(const MainWindowUnderTest &window, int mode)
{
    std::vector<std::pair<std::string, QRect>> kept{
        {"CALC", OnScreen(*window.calc)},
        {"mode selection", OnScreen(*window.combo)},
    };
    const int firstResult = mode == 1 ? 10 : 12;
    for (int row = firstResult; row <= MainTable::LastResultRow(mode); ++row) {
        if (window.grid->isRowHidden(row - 1))
            continue;
        const QModelIndex cell = window.grid->model()->index(row - 1, 1);
        const QRect rect = window.grid->visualRect(cell);
        kept.emplace_back("result row " + std::to_string(row),
                          QRect(window.grid->viewport()->mapToGlobal(rect.topLeft()), rect.size()));
    }
    return kept;
}

TEST(WindowsOnX11, TheDiagramOpensClearOfCalcTheModeAndTheResults)
{
    for (const int mode : {1, 2}) {
        SCOPED_TRACE("Mode " + std::to_string(mode));
        const std::string file =
            std::string(J6_EXAMPLE_DIR) + "/mode" + std::to_string(mode) + ".ini";
        MainWindowUnderTest window({}, QString::fromStdString(file));
        window.dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.dialog, kWindowWaitMs));
        ASSERT_TRUE(WaitForTheFrame(window.dialog));
        ASSERT_TRUE(WaitUntilActive(window.dialog));
        ASSERT_TRUE(WaitForFramesToSettle({&window.dialog}));
        QTest::mouseClick(window.calc, Qt::LeftButton);
        CProfileDiagramDlg &diagram = window.dialog.Diagram();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram, kWindowWaitMs));
        ASSERT_TRUE(WaitForTheFrame(diagram));
        // Under a window manager the diagram is decorated as the main window is.
        const QSize mainFrameMargins = window.dialog.frameGeometry().size() - window.dialog.size();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return diagram.frameGeometry().size() - diagram.size() == mainFrameMargins; },
            10000))
            << Describe(diagram) << " beside " << Describe(window.dialog);
        ASSERT_TRUE(WaitForFramesToSettle({&window.dialog, &diagram}));

        const QRect available = window.dialog.screen()->availableGeometry();
        const QRect main = window.dialog.frameGeometry();
        const QRect chart = diagram.frameGeometry();
        EXPECT_TRUE(available.contains(main)) << available.width() << "x" << available.height();
        EXPECT_TRUE(available.contains(chart));
        if (main.width() + chart.width() <= available.width()) {
            EXPECT_FALSE(main.intersects(chart))
                << Describe(diagram) << " beside " << Describe(window.dialog);
        }
        for (const auto &[name, rect] : KeptVisible(window, mode))
            EXPECT_FALSE(chart.intersects(rect)) << name;
    }
}

// A modal dialog closed without a window manager: nobody but the program
// gives the keyboard back to the window that opened it.
TEST(WindowsOnX11, TheFocusReturnsToTheMainWindowAfterADialog)
{
    const struct Case {
        const char *name;
        std::function<void(CJ6_KurvexDlg &)> ask;
    } cases[] = {
        {"open dialog", [](CJ6_KurvexDlg &window) { window.AskOpenParameterFile(); }},
        {"save dialog", [](CJ6_KurvexDlg &window) { window.AskSaveParameterFile(); }},
        {"about box", [](CJ6_KurvexDlg &window) { window.ShowAboutBox(); }},
    };
    QtSaveFileDialog platformSaveDialog;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CJ6_KurvexDlg window({QStringLiteral(J6_KURVEX_PROGRAM), {}, &platformSaveDialog, true});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kWindowWaitMs));
        ASSERT_TRUE(WaitUntilActive(window));
        SelectMode(window, 0);
        {
            const DialogCanceller canceller;
            c.ask(window);
        }
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isActiveWindow(); }, 3000));
        EXPECT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
    }
}

// Alone or under a window manager: the main window has the keyboard from the
// start, keeps it while the diagram opens, gets it back when the diagram goes;
// a dialog opened from the diagram gives it back to the diagram.
TEST(WindowsOnX11, TheKeyboardStaysWhereTheUserWorks)
{
    QtSaveFileDialog platformSaveDialog;
    CJ6_KurvexDlg window({QStringLiteral(J6_KURVEX_PROGRAM), {}, &platformSaveDialog, true});
    CProfileDiagramDlg &diagram = window.Diagram();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kWindowWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isActiveWindow(); }, 5000));
    SelectMode(window, 0);
    QTest::mouseClick(window.findChild<QPushButton *>("calcButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram, kWindowWaitMs));
    QTest::qWait(500);
    EXPECT_TRUE(window.isActiveWindow()) << "the diagram took the keyboard";

    ASSERT_TRUE(WaitUntilActive(diagram));
    {
        const DialogCanceller canceller;
        QTest::mouseClick(diagram.findChild<QPushButton *>("exportButton"), Qt::LeftButton);
    }
    EXPECT_TRUE(QTest::qWaitFor([&diagram] { return diagram.isActiveWindow(); }, 3000))
        << "the export dialog kept the keyboard from the diagram";

    diagram.hide();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isActiveWindow(); }, 3000));
}

} // namespace
