#include "app/kurvex_dlg.h"

#include "support/main_window_helpers.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Answer = UnsavedChangesQuestion::Answer;

const char *const kMode1File = "[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\n"
                               "Acceleration=40000\nDecceleration=40000\nAccJerk=1000000\n"
                               "DecJerk=1000000\nUnitsPerRevolution=1\nREM=sample 1\n";

std::string ReadBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

// A shown main window and a Mode 1 parameter file in a folder of its own.
struct WindowWithFile : MainWindowUnderTest {
    WindowWithFile()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    void Type(int row, const QString &text)
    {
        grid->model()->setData(grid->model()->index(row - 1, 1), text);
    }

    // Opens the Mode 1 file written into the test's folder.
    void OpenFile()
    {
        dialog.OpenParameterFile(QString::fromStdString(path));
        ASSERT_EQ(Value(1), "200.000000");
    }

    TempDir dir;
    std::string path = dir.WriteFile("move.ini", kMode1File);
    QSignalSpy finished{&dialog, &QDialog::finished};
};

struct ClosingWindow : ::testing::Test, WindowWithFile {
};

// The ways a user ends the program: the button, and the close box or Alt+F4,
// which the window system turns into a close request.
const struct CloseWay {
    const char *name;
    std::function<void(CJ6_KurvexDlg &)> close;
} kCloseWays[] = {
    {"Close program",
     [](CJ6_KurvexDlg &window) {
         QTest::mouseClick(window.findChild<QPushButton *>("closeButton"), Qt::LeftButton);
     }},
    {"close box, Alt+F4", [](CJ6_KurvexDlg &window) { window.close(); }},
};

TEST_F(ClosingWindow, EscapeCancelsACellEditAndNeverEndsTheProgram)
{
    // A key to whatever has the focus; the grid commits an edit from the event loop.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    };
    SelectMode(0);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // Typed, committed with Enter, then Escape: the value stays, and so does the window.
    QTest::keyClicks(grid, QStringLiteral("5"));
    press(Qt::Key_Return);
    EXPECT_EQ(Value(1), "5");
    press(Qt::Key_Escape);
    // Escape inside an edit takes back what was typed, nothing more.
    QTest::keyClicks(grid, QStringLiteral("7"));
    press(Qt::Key_Escape);
    EXPECT_EQ(Value(1), "5");
    press(Qt::Key_Escape);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(closeQuestion.count, 0);
}

TEST(ClosingWindows, WithoutAParameterFileNothingIsAsked)
{
    for (const CloseWay &way : kCloseWays) {
        SCOPED_TRACE(way.name);
        MainWindowUnderTest window;
        QSignalSpy ended(&window.dialog, &QDialog::finished);
        window.dialog.show();
        window.SelectMode(0);
        window.grid->model()->setData(window.grid->model()->index(0, 1), QStringLiteral("321"));
        way.close(window.dialog);
        EXPECT_EQ(window.closeQuestion.count, 0);
        EXPECT_EQ(ended.count(), 1);
    }
}

// The table against the file it was opened from: asked only when they differ.
TEST(ClosingWindows, AsksOnlyWhenTheTableDiffersFromItsFile)
{
    const struct Case {
        const char *name;
        std::function<void(WindowWithFile &)> change;
        bool asked;
    } cases[] = {
        {"unchanged", [](WindowWithFile &) {}, false},
        {"calculated only", [](WindowWithFile &w) { QTest::mouseClick(w.calc, Qt::LeftButton); },
         false},
        {"edited back to the file's value",
         [](WindowWithFile &w) {
             w.Type(1, QStringLiteral("300"));
             w.Type(1, QStringLiteral("200.000000"));
         },
         false},
        {"the same number written otherwise",
         [](WindowWithFile &w) { w.Type(1, QStringLiteral("2e2")); }, false},
        {"a value edited", [](WindowWithFile &w) { w.Type(2, QStringLiteral("999")); }, true},
        {"the remark edited", [](WindowWithFile &w) { w.Type(8, QStringLiteral("other")); }, true},
        // A mode shown is no edit: there is nothing to lose.
        {"the other mode selected", [](WindowWithFile &w) { w.SelectMode(1); }, false},
        {"the other mode edited",
         [](WindowWithFile &w) {
             w.closeQuestion.answer = Answer::Discard;
             w.SelectMode(1);
             w.Type(1, QStringLiteral("999"));
         },
         true},
    };
    for (const Case &c : cases) {
        for (const CloseWay &way : kCloseWays) {
            SCOPED_TRACE(std::string(c.name) + ", " + way.name);
            WindowWithFile window;
            window.OpenFile();
            c.change(window);
            window.closeQuestion.answer = Answer::Cancel;
            way.close(window.dialog);
            EXPECT_EQ(window.closeQuestion.count, c.asked ? 1 : 0);
            EXPECT_EQ(window.finished.count(), c.asked ? 0 : 1);
            if (c.asked) {
                EXPECT_EQ(window.closeQuestion.askedFor, QString::fromStdString(window.path));
            }
        }
    }
}

TEST(ClosingWindows, TheAnswerSavesDiscardsOrKeepsTheWindow)
{
    const struct Case {
        Answer answer;
        bool ends;
        bool saved;
    } cases[] = {
        {Answer::Cancel, false, false},
        {Answer::Discard, true, false},
        {Answer::Save, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        WindowWithFile window;
        window.OpenFile();
        window.Type(2, QStringLiteral("1500"));
        window.closeQuestion.answer = c.answer;
        window.dialog.close();
        EXPECT_EQ(window.finished.count(), c.ends ? 1 : 0);
        EXPECT_EQ(window.dialog.isVisible(), !c.ends);
        const std::string file = ReadBytes(window.path);
        EXPECT_EQ(file.find("Velocity=1500") != std::string::npos, c.saved) << file;
        EXPECT_EQ(file == kMode1File, !c.saved);
    }
}

// A file saved from the window is the one it compares with from then on.
TEST_F(ClosingWindow, ASavedFileIsTheNewReference)
{
    SelectMode(0);
    Type(2, QStringLiteral("1500"));
    saveDialog.answer = QString::fromStdString((dir.Path() / "saved.ini").string());
    dialog.AskSaveParameterFile();
    dialog.close();
    EXPECT_EQ(closeQuestion.count, 0);
    EXPECT_EQ(finished.count(), 1);

    WindowWithFile edited;
    edited.SelectMode(0);
    edited.saveDialog.answer = QString::fromStdString((edited.dir.Path() / "s.ini").string());
    edited.dialog.AskSaveParameterFile();
    edited.Type(2, QStringLiteral("1700"));
    edited.dialog.close();
    EXPECT_EQ(edited.closeQuestion.count, 1);
    EXPECT_EQ(edited.finished.count(), 0);
}

// Saving on the way out fails: the window stays, and the status field says why.
TEST_F(ClosingWindow, ASaveThatFailsKeepsTheWindowOpen)
{
    OpenFile();
    Type(2, QStringLiteral("1500"));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    closeQuestion.answer = Answer::Save;
    dialog.close();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(status->text(), QString::fromStdString(path + " is read-only"));
    EXPECT_EQ(ReadBytes(path), kMode1File);
}

} // namespace
