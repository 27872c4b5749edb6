// The user's work in the main window: a table that differs from its file is
// not replaced without asking, the export pairs the table with its own
// calculation, and the keyboard stays where the user works.
#include "app/kurvex_dlg.h"

#include "run/parameter_file_run.h"
#include "support/main_window_helpers.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Answer = UnsavedChangesQuestion::Answer;

// The tests change the Way of 200 to 250, so finding Way=250 in the file proves a save.
const char *const kAxisFile = "[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\n"
                              "Acceleration=40000\nDecceleration=40000\nAccJerk=1000000\n"
                              "DecJerk=1000000\nUnitsPerRevolution=1\nREM=axis\n";
// Its mode differs from the axis file's, so the mode list shows whether it was opened.
const char *const kOtherFile = "[input]\nCalcMode=2\n[MODE2]\nPosTime=500\nREM=other\n";

std::string ReadBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

// A shown, active main window with the axis file opened.
struct WorkingWindow : MainWindowFixture {
    WorkingWindow()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.OpenParameterFile(QString::fromStdString(axis));
    }
    void Type(int row, const QString &text)
    {
        grid->model()->setData(grid->model()->index(row - 1, 1), text);
    }
    // Sends the drop whether or not the enter event was accepted. Both events are handled before
    // sendEvent returns, so the local data lives long enough.
    void Drop(const std::string &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&dialog, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&dialog, &drop);
    }
    QString Status() const { return status->text(); }

    // Must stay declared before axis and other, whose initialisers write into it.
    TempDir dir;
    std::string axis = dir.WriteFile("axis.ini", kAxisFile);
    std::string other = dir.WriteFile("other.ini", kOtherFile);
};

// Every way to put something else in the table's place, each answer.
TEST_F(WorkingWindow, AnEditedTableIsNotReplacedWithoutAsking)
{
    const struct Way {
        const char *name;
        TableReplacement asked;
        std::function<void(WorkingWindow &)> replace;
        const char *replacedValue; // distance once the table gave way
    } ways[] = {
        {"Ctrl+O", TableReplacement::OpeningAnotherFile,
         [](WorkingWindow &w) {
             w.openDialog.answer = QString::fromStdString(w.other);
             QTest::keyClick(w.grid, Qt::Key_O, Qt::ControlModifier);
         },
         nullptr},
        {"a drop", TableReplacement::OpeningAnotherFile,
         [](WorkingWindow &w) { w.Drop(w.other); }, nullptr},
        {"a mode switch", TableReplacement::SwitchingMode,
         [](WorkingWindow &w) { w.SelectMode(1); }, nullptr},
    };
    for (const Way &way : ways) {
        for (const Answer answer : {Answer::Cancel, Answer::Discard, Answer::Save}) {
            SCOPED_TRACE(std::string(way.name) + " answered " +
                         std::to_string(static_cast<int>(answer)));
            // An earlier Save answer left Way=250 in the file, so each pass writes the original
            // again and reopens it.
            dir.WriteFile("axis.ini", kAxisFile);
            dialog.OpenParameterFile(QString::fromStdString(axis));
            Type(1, QStringLiteral("250"));
            // Reset after the reopening and the edit, so that the count covers just the question
            // raised by this way.
            closeQuestion.count = 0;
            closeQuestion.answer = answer;
            way.replace(*this);
            EXPECT_EQ(closeQuestion.count, 1);
            EXPECT_EQ(closeQuestion.askedBefore, way.asked);
            EXPECT_EQ(closeQuestion.askedFor, QString::fromStdString(axis));
            const bool kept = answer == Answer::Cancel;
            // One check fits all three ways: the other file has mode 2 and the switch picks index
            // 1, so a table that gave way leaves index 1.
            EXPECT_EQ(combo->currentIndex(), kept ? 0 : 1);
            if (kept) {
                EXPECT_EQ(Value(1), "250");
            }
            // Cancel and Discard must both leave Way=200 on disk; Save must have written the edit
            // before the table gave way.
            EXPECT_EQ(ReadBytes(axis).find("Way=250") != std::string::npos, answer == Answer::Save);
        }
    }
    // Unedited, nothing is asked.
    dialog.OpenParameterFile(QString::fromStdString(axis));
    closeQuestion.count = 0;
    Drop(other);
    EXPECT_EQ(closeQuestion.count, 0);
    EXPECT_EQ(Value(1), "500.000000");
}

TEST_F(WorkingWindow, OpeningMakesTheFirstValueCellCurrentForTheKeyboard)
{
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
    EXPECT_TRUE(grid->hasFocus());
    // The focus widget is looked up again for Return, because typing into the cell opens an editor
    // that takes the focus.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The grid commits from the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(Value(1), "5");
    EXPECT_FALSE(dialog.Diagram().isVisible()) << "Enter must not run CALC";
}

TEST_F(WorkingWindow, TheDiagramShowsWithoutTakingTheKeyboard)
{
    QTest::mouseClick(calc, Qt::LeftButton);
    ASSERT_TRUE(dialog.Diagram().isVisible());
    EXPECT_TRUE(dialog.Diagram().testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
    // Closed, it hands the keyboard back to the main window.
    dialog.Diagram().activateWindow();
    // The diagram is made active first so that hiding it has something to hand back; activation
    // arrives through the event loop, hence the wait.
    dialog.Diagram().hide();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &dialog; }, 1000));
}

TEST_F(WorkingWindow, WhatAnEditLeftOutIsSaidWhileTheEditLasts)
{
    // Model row 2 is grid row 3, the acceleration, which takes whole numbers only.
    grid->setCurrentIndex(grid->model()->index(2, 1));
    grid->edit(grid->currentIndex());
    auto *editor = grid->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("4e"));
    EXPECT_EQ(Status(), QStringLiteral("acceleration takes whole numbers only: 'e' left out"));
    // Escape drops the typed 4, so the cell returns to the 40000 from the file.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Status().isEmpty(); }, 1000));
    EXPECT_EQ(Value(3), "40000");
}

TEST_F(WorkingWindow, TheExportBelongsToTheCalculationOfTheTableAsItStands)
{
    saveDialog.answer = QString::fromStdString((dir.Path() / "out.csv").string());
    SelectMode(1);
    QTest::mouseClick(calc, Qt::LeftButton);
    ASSERT_TRUE(Status().isEmpty());
    // An edit empties the results; the export says so, asks nothing, writes nothing.
    Type(1, QStringLiteral("1.000000"));
    EXPECT_EQ(Value(12), "");
    EXPECT_EQ(Value(27), "");
    // -2 reports that there is no calculation to export, and 0 below reports success. The dialog
    // count stays 0 because the refusal comes before asking for a path.
    EXPECT_EQ(dialog.ExportCsv(0), -2);
    EXPECT_EQ(saveDialog.count, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.csv"));
    // A failed run exports what the batch tool writes for the same table.
    QTest::mouseClick(calc, Qt::LeftButton);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("ERROR:\n")));
    // With the positioning time cut to 1 ms the run fails, yet it still counts as a calculation,
    // so the export returns 0.
    ASSERT_EQ(dialog.ExportCsv(0), 0);
    ParameterFileRun batch;
    // Repeats the window's table by hand: the leading 1 is the value typed above, and "axis" is
    // the REM text of the opened file.
    batch.RunLoaded({"", 2, {1, 1, 1, 20, 20, 4000, 200, 50, 50, 1}, "axis"});
    const QDate today = QDate::currentDate();
    const std::string expected =
        batch.FormatExport({dialog.VersionText(), today.year(), today.month(), today.day(), '.'});
    EXPECT_EQ(ReadBytes((dir.Path() / "out.csv").string()), expected);
}

TEST_F(WorkingWindow, ANumberTooLongToReadIsShownShortWithItsWholeTextInTheTooltip)
{
    const std::string huge = dir.WriteFile("huge.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=1e308\n"
                                                       "Velocity=1e300\n");
    dialog.OpenParameterFile(QString::fromStdString(huge));
    const QModelIndex distance = grid->model()->index(0, 1);
    EXPECT_EQ(grid->model()->data(distance).toString(), QStringLiteral("1e+308"));
    // Written out in full, 1e308 has 309 digits before the point, then the point and six decimals:
    // 309 + 1 + 6 = 316 characters.
    EXPECT_EQ(grid->model()->data(distance, Qt::ToolTipRole).toString().size(), 316);
    // The editor gets the full text as well, so opening the cell for editing does not shorten the
    // number.
    EXPECT_EQ(grid->model()->data(distance, Qt::EditRole).toString().size(), 316);
}

} // namespace
