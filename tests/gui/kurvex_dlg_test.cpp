/*
 * Drives the main dialog as a user would: a mode is selected, cells are written, CALC is clicked,
 * and the table, the status field and the session's results are read back. A mode has to come
 * first, because until then the table has no rows and CALC is disabled. The fixture's save dialog
 * is a fake that returns a prepared answer and records what it was asked. The tests of runs
 * started with a parameter file build their own dialog from a command line and a display flag, and
 * watch its finished signal.
 */
#include "app/kurvex_dlg.h"

#include "support/main_window_helpers.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

// Adds nothing to the fixture but a suite name; tests that use MainWindowFixture directly are
// listed under that name instead.
struct MainWindow : MainWindowFixture {
    using MainWindowFixture::MainWindowFixture;
};

TEST_F(MainWindow, StartsWithoutModeTableOrCalc)
{
    // Ends the test on a missing control, since the lines below dereference these pointers.
    ASSERT_TRUE(combo && grid && status && calc);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Mode2: Parameter calculating for positioning"));
    EXPECT_EQ(grid->Grid().GetRowCount(), 0);
    EXPECT_FALSE(calc->isEnabled());
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("J6 Kurvex  - V 1.2.0.2"));
    // The logo lies beside the program.
    EXPECT_TRUE(dialog.findChild<CDibPicture *>("logoPicture")->Dib().IsLoaded());
    EXPECT_TRUE(dialog.Diagram().LogoPicture().Dib().IsLoaded());
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.UnattendedStatus(), CJ6_KurvexDlg::Interactive);
}

TEST_F(MainWindow, CalcFillsResultsAndLimits)
{
    SelectMode(0);
    EXPECT_TRUE(calc->isEnabled());
    EXPECT_EQ(Value(1), "200.000000");
    QTest::mouseClick(calc, Qt::LeftButton);
    EXPECT_EQ(Value(13), "0.263246");
    EXPECT_EQ(Value(18), "1.15741e-05");
    EXPECT_TRUE(status->text().isEmpty());
    ASSERT_NE(dialog.Session().Results(), nullptr);
    // Modes count from 0 here, as in the combo box: 0 is Mode 1, which a parameter file writes as
    // CalcMode=1.
    EXPECT_EQ(dialog.Session().Results()->CalcMode, 0);
}

// Committed as the cell's editor commits it.
TEST_F(MainWindow, WholeNumberAboveTheLimitIsRefusedWithItsReason)
{
    SelectMode(0);
    // Searches for the first row with a MaskEdit cell, so that the test does not rely on a fixed
    // row. The assertion ends the test once the rows run out; without it the loop would have no
    // bound.
    int row = 1;
    while (grid->Grid().GetStyle(row, 1).CellControl() != CGXStyle::Control::MaskEdit)
        ASSERT_LE(++row, grid->Grid().GetRowCount());
    const std::string before = Value(row);
    QAbstractItemModel *model = grid->model();
    // Model rows count from 0 and grid rows from 1, hence row - 1; the column is the same in both.
    // The number is 2^31, one more than a 32-bit int holds.
    EXPECT_FALSE(model->setData(model->index(row - 1, 1), QStringLiteral("2147483648")));
    EXPECT_EQ(Value(row), before);
    EXPECT_EQ(status->text(), QStringLiteral("ERROR:\n2147483648 is too large: the largest "
                                             "number here is 2147483647"));
    // The lowest byte is red, so 0x0000FF is pure red.
    EXPECT_EQ(status->BackgroundColor(), 0x0000FFu);
    EXPECT_TRUE(model->setData(model->index(row - 1, 1), QStringLiteral("2147483647")));
    EXPECT_EQ(Value(row), "2147483647");
}

TEST_F(MainWindow, RefusedInputShowsTheErrorWhiteOnRedUntilTheNextRun)
{
    SelectMode(0);
    // Row 1 is the distance, and 0 is the largest value that is still refused.
    grid->Grid().StoreUserValue(1, 1, "0");
    QTest::mouseClick(calc, Qt::LeftButton);
    EXPECT_EQ(status->text(), QStringLiteral("ERROR:\ndistance <= 0"));
    EXPECT_EQ(status->BackgroundColor(), 0x0000FFu);
    EXPECT_EQ(status->TextColor(), 0xFFFFFFu);
    for (int row = 10; row <= 14; ++row)
        EXPECT_EQ(Value(row), "0.000000");
    EXPECT_EQ(Value(16), "0");
    grid->Grid().StoreUserValue(1, 1, "200");
    QTest::mouseClick(calc, Qt::LeftButton);
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_EQ(status->TextColor(), 0u);
}

TEST_F(MainWindow, Mode2HidesTheTravelRowsButReadsThem)
{
    SelectMode(1);
    EXPECT_TRUE(grid->isRowHidden(1));
    EXPECT_TRUE(grid->isRowHidden(2));
    EXPECT_FALSE(grid->isRowHidden(3));
    // The view's isRowHidden counts rows from 0, the grid from 1: view rows 1 and 2 are grid rows
    // 2 and 3. The 0 therefore goes into a hidden row.
    grid->Grid().StoreUserValue(3, 1, "0");
    QTest::mouseClick(calc, Qt::LeftButton);
    // A denominator of 0 makes the jerk limit infinite: the run must have read it.
    ASSERT_NE(dialog.Session().Results(), nullptr);
    EXPECT_EQ(dialog.Session().Results()->WayDenominator, 0);
    EXPECT_EQ(Value(12), "195");
}

TEST_F(MainWindow, SelectingAModeAgainDiscardsEdits)
{
    SelectMode(0);
    grid->Grid().StoreUserValue(2, 1, "123");
    SelectMode(0);
    // The mode is the same as before, yet its own value is back: a selection reloads the table
    // even when it changes nothing.
    EXPECT_EQ(Value(2), "1000.000000");
}

TEST_F(MainWindow, ExportAsksForTheFileEveryTimeFromTheDiagram)
{
    TempDir dir;
    SelectMode(0);
    QTest::mouseClick(calc, Qt::LeftButton);
    saveDialog.answer = QString::fromStdString((dir.Path() / "picked.csv").string());
    EXPECT_EQ(dialog.ExportCsv(0), 0);
    EXPECT_EQ(saveDialog.asked.title, QStringLiteral("Select ExportFile"));
    EXPECT_EQ(saveDialog.asked.filter, QStringLiteral("csv file (*.csv)"));
    EXPECT_EQ(saveDialog.asked.defaultSuffix, QStringLiteral("csv"));
    // Eight digits and four digits are matched as a pattern, because the suggested name differs
    // from run to run.
    EXPECT_TRUE(saveDialog.asked.suggestedName.contains(
        QRegularExpression(QStringLiteral("^KurvexExport_\\d{8}_\\d{4}\\.csv$"))));
    EXPECT_EQ(dialog.ExportPath(), (dir.Path() / "picked.csv").string());
    // Binary, so that the \r\n searched for below is read as it was written.
    std::ifstream written(dir.Path() / "picked.csv", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(written)), {});
    EXPECT_NE(bytes.find("Profile (Points); 1052\r\n"), std::string::npos);

    // No answer stands for a cancelled dialog: the export returns -1, and the path of the last
    // written file stays. The count of 2 shows that the known path did not spare the question.
    saveDialog.answer.reset();
    EXPECT_EQ(dialog.ExportCsv(0), -1);
    EXPECT_EQ(saveDialog.count, 2);
    EXPECT_EQ(dialog.ExportPath(), (dir.Path() / "picked.csv").string());
}

TEST_F(MainWindow, GroupMnemonicFocusesTheModeSelection)
{
    dialog.show();
    // Qt delivers a mnemonic only within the active window, so the key has to wait for the
    // activation.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(combo->hasFocus());
}

TEST_F(MainWindow, LogoClickCopiesTheMainWindow)
{
    dialog.show();
    // Emptied first, so that an image left from earlier cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(dialog.findChild<CDibPicture *>("logoPicture"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), dialog.size());
}

// A first argument that names no readable regular file: with a display the
// window runs as if started without one (and never blocks on a FIFO or reads
// a device without end); without a display the run ends with nothing written.
TEST(UnreadableParameterFile, StartsInteractivelyWithADisplayAndEndsWithoutOne)
{
    TempDir dir;
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string output = (dir.Path() / "out.csv").string();
    for (const std::string &path :
         {std::string("/nonexistent/p.ini"), dir.Path().string(), fifo, std::string("/dev/zero")}) {
        for (const bool hasDisplay : {true, false}) {
            SCOPED_TRACE(path + (hasDisplay ? " with a display" : " without one"));
            FakeSaveFileDialog saveDialog;
            CJ6_KurvexDlg dialog(
                {QStringLiteral(J6_KURVEX_PROGRAM), {path, output}, &saveDialog, hasDisplay});
            // Connected before the dialog is shown, so that an early end is counted too.
            QSignalSpy finished(&dialog, &QDialog::finished);
            dialog.show();
            // A fixed wait, because with a display the test has to show that nothing ends, and
            // there is no signal for that. Four paths with and without a display make eight
            // rounds, about 2.4 seconds.
            QTest::qWait(300);
            EXPECT_EQ(dialog.CommandLineParameterFile(), path);
            EXPECT_EQ(dialog.findChild<QComboBox *>("modeCombo")->currentIndex(), -1);
            EXPECT_EQ(dialog.UnattendedStatus(),
                      hasDisplay ? CJ6_KurvexDlg::Interactive : CJ6_KurvexDlg::NotExported);
            EXPECT_EQ(finished.count(), hasDisplay ? 0 : 1);
            EXPECT_FALSE(std::filesystem::exists(output));
        }
    }
}

// Without a display there is no window to show and hide: the file is run on
// the loop's first turns, with no timer to wait for.
TEST(UnattendedRunWithoutADisplay, RunsTheFileAtOnce)
{
    TempDir dir;
    // Accelerations and jerks are left out on purpose of the file's text: the run has to export
    // without them.
    const std::string parameters =
        dir.WriteFile("p.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\n");
    const std::string output = (dir.Path() / "out.csv").string();
    FakeSaveFileDialog saveDialog;
    CJ6_KurvexDlg dialog(
        {QStringLiteral(J6_KURVEX_PROGRAM), {parameters, output}, &saveDialog, false});
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // Each turn handles what is due now, without waiting for anything later.
    for (int turn = 0; turn < 10 && finished.count() == 0; ++turn)
        QCoreApplication::processEvents();
    // The loop gives up after ten turns, so a run that does not end fails here instead of hanging.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.UnattendedStatus(), CJ6_KurvexDlg::Exported);
    EXPECT_TRUE(std::filesystem::exists(output));
}

// The keyboard alone: Tab goes from the mode selection through the inputs of
// the table, and nothing else of it, on to CALC.
TEST_F(MainWindowFixture, TabGoesThroughTheInputsOnToCalc)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    SelectMode(1);
    const CGXGridCore &cells = grid->Grid();
    // Counts the visible rows with an editable value cell; each should take exactly one Tab.
    int inputs = 0;
    for (int row = 1; row <= cells.GetRowCount(); ++row)
        inputs += !cells.IsRowHidden(row) && cells.IsEditable(row, 1) ? 1 : 0;
    ASSERT_GT(inputs, 3);
    combo->setFocus(Qt::TabFocusReason);
    for (int stop = 0; stop < inputs; ++stop) {
        // Sent to whatever has the focus: the combo box at first, the table from then on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), grid) << stop;
        const QModelIndex current = grid->currentIndex();
        EXPECT_TRUE(cells.IsEditable(current.row() + 1, current.column())) << stop;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), calc);
}

// "4e4" typed into acceleration: the 'e' is left out, and the status field
// says so at once, before CALC could blame a limit.
TEST_F(MainWindowFixture, AWholeNumberCellSaysWhatItLeftOut)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    SelectMode(0); // Mode 1
    const CGXGridCore &cells = grid->Grid();
    // Grid rows start at 1, so 0 can mean "not found". Asking for an editable cell as well passes
    // over a row with the same label that only shows a value.
    int acceleration = 0;
    for (int row = 1; row <= cells.GetRowCount(); ++row) {
        if (cells.GetValueRowCol(row, 0) == "acceleration" && cells.IsEditable(row, 1))
            acceleration = row;
    }
    ASSERT_GT(acceleration, 0);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(acceleration - 1, 1));
    // The focus widget is looked up again for each key, because typing into a cell can open an
    // editor that takes the focus.
    for (const QChar key : QStringLiteral("4e4"))
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    EXPECT_EQ(status->text(),
              QStringLiteral("acceleration takes whole numbers only: 'e' left out"));
    EXPECT_EQ(status->BackgroundColor(), 0x0000FFu);
    // The grid commits an edit from the event loop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Only the letter is dropped and both digits stay, which gives 44 and not the 40000 that 4e4
    // would mean.
    EXPECT_EQ(Value(acceleration), "44");
}

} // namespace
