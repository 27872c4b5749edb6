/*
 * Drives a main window through opening, saving, copying, dropping and exporting files in a
 * temporary directory, and checks the table, the status field and the files on disk. The fixture's
 * saveDialog and openDialog stand in for the file dialogs: a test sets answer before the action
 * and reads asked afterwards to see what the window proposed. Rows in Type and Value count from 1,
 * while the grid's model counts from 0. Results appear after a click on calc, so tests that
 * compare them click it first.
 */
#include "app/kurvex_dlg.h"

#include "run/parameter_file_run.h"
#include "support/main_window_helpers.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

QString Path(const std::filesystem::path &path) { return QString::fromStdString(path.string()); }

// Binary mode keeps line ends and encoded text as they are on disk. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string ReadBytes(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

// Flattens the grid row by row for one comparison. Both loops start at 0 and include the count
// itself, so a grid with 25 rows contributes rows 0 to 25.
std::vector<std::string> Cells(const CGXGridCore &grid)
{
    std::vector<std::string> cells;
    for (int row = 0; row <= grid.GetRowCount(); ++row)
        for (int col = 0; col <= grid.GetColCount(); ++col)
            cells.push_back(grid.GetValueRowCol(row, col));
    return cells;
}

struct MainWindowFiles : MainWindowFixture {
    MainWindowFiles()
    {
        // Key clicks reach the window's shortcuts only while it is active, so it is shown,
        // activated and waited for before a test body starts.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QAction *Action(const QString &text) const
    {
        for (QAction *action : dialog.actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // Types into a value cell as the user does, through the grid's model.
    void Type(int row, const QString &text)
    {
        // Grid row 1 is model row 0, and column 1 holds the values: Type(5, ...) writes to
        // index(4, 1).
        grid->model()->setData(grid->model()->index(row - 1, 1), text);
    }

    TempDir dir;
};

struct RoundTripCase {
    int modeIndex;
    std::vector<std::pair<int, QString>> typed;
};

// Saved from one window and opened in the next: the same table, and after
// "&CALC" the same results and profile.
TEST_F(MainWindowFiles, SaveThenOpenGivesTheSameTableAndCalculation)
{
    // The longer texts include an en dash and a euro sign, which Latin-1 cannot hold, so saving
    // and opening must agree on an encoding that has them.
    const RoundTripCase cases[] = {
        {0,
         {{1, QStringLiteral("123.456789")},
          {5, QStringLiteral("2000000")},
          {8, QStringLiteral("Pr\u00FCfstand 3 \u2013 Achse \u00B2")}}},
        {1,
         {{1, QStringLiteral("10646.500000")},
          {5, QStringLiteral("40.000000")},
          {6, QStringLiteral("4100")},
          {7, QStringLiteral("40.000000")},
          {10, QStringLiteral("Pr\u00FCfstand \u20AC")}}},
    };
    for (const RoundTripCase &c : cases) {
        SCOPED_TRACE(c.modeIndex);
        SelectMode(c.modeIndex);
        for (const auto &[row, text] : c.typed)
            Type(row, text);
        const QString path = Path(dir.Path() / "saved.ini");
        saveDialog.answer = path;
        QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(saveDialog.asked.title, QStringLiteral("Save parameter file"));
        EXPECT_EQ(status->text(), QStringLiteral("Parameter file saved:\n") + path);
        EXPECT_EQ(status->TextColor(), 0u);
        // Taken before CALC fills in results, because the reopened window is first compared in its
        // uncalculated state; the full tables are compared once both windows have calculated.
        const std::vector<std::string> savedTable = Cells(grid->Grid());
        QTest::mouseClick(calc, Qt::LeftButton);
        EXPECT_EQ(status->text().toStdString(), "") << "a calculated profile to compare";

        MainWindowUnderTest reopened;
        reopened.openDialog.answer = path;
        reopened.dialog.AskOpenParameterFile();
        EXPECT_EQ(reopened.combo->currentIndex(), c.modeIndex);
        EXPECT_EQ(Cells(reopened.grid->Grid()), savedTable);
        EXPECT_TRUE(reopened.calc->isEnabled());
        // The row is 10 for mode index 0 and 10 + 9 = 19 for mode index 1; it must stay empty
        // until calc is clicked.
        EXPECT_EQ(reopened.Value(10 + 9 * c.modeIndex), "") << "opening does not calculate";
        QTest::mouseClick(reopened.calc, Qt::LeftButton);
        EXPECT_EQ(Cells(reopened.grid->Grid()), Cells(grid->Grid()));
        ASSERT_TRUE(reopened.dialog.Session().Results() && dialog.Session().Results());
        EXPECT_EQ(reopened.dialog.Session().Results()->ProfileSeries.SampleDistance,
                  dialog.Session().Results()->ProfileSeries.SampleDistance);
    }
}

// The window opens a file into the table the unattended run builds from it.
TEST_F(MainWindowFiles, OpeningGivesTheUnattendedRunsTable)
{
    // The byte E9 followed by t is not valid UTF-8, so the two ways of reading must also treat
    // single-byte text alike for the tables to match.
    const std::string path = dir.WriteFile(
        "m2.ini", "[input]\nCalcMode=2\n[MODE2]\nPosTime=9000\nDistance=150.5\nMaxAcc=3000.7\n"
                  "REM=bench \xE9t\xE9\n");
    dialog.OpenParameterFile(QString::fromStdString(path));
    EXPECT_EQ(status->text(),
              QStringLiteral("Parameter file opened:\n") + QString::fromStdString(path));
    QTest::mouseClick(calc, Qt::LeftButton);
    ParameterFileRun run;
    run.Run(path);
    EXPECT_EQ(Cells(grid->Grid()), Cells(run.Grid()));
}

// A name with a line break keeps the status field to its label and one line,
// quoted as a shell word that gives the name back.
TEST_F(MainWindowFiles, NamesWithControlCharactersAreQuoted)
{
    const std::string folder = dir.Path().string();
    const std::string opened =
        dir.WriteFile("two\nlines.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=10\n");
    dialog.OpenParameterFile(QString::fromStdString(opened));
    // Three shell pieces stand side by side: the quoted part up to two, then $'\n' for the line
    // break, then the quoted lines.ini. Joined by a shell they give the original name again.
    EXPECT_EQ(status->text().toStdString(),
              "Parameter file opened:\n'" + folder + "/two'$'\\n''lines.ini'");

    // The escape character 1b comes out in octal as \033. The file does not exist, so this covers
    // the quoting inside an error message.
    dialog.OpenParameterFile(QString::fromStdString(folder + "/gone\x1b[2J.ini"));
    EXPECT_EQ(status->text().toStdString(),
              "cannot read '" + folder + "/gone'$'\\033''[2J.ini': No such file or directory");
}

// Three openings fail for different reasons after 321 was typed. The value is checked after the
// last one, so a failed opening that replaced the table at an earlier step would show too.
TEST_F(MainWindowFiles, FilesThatCannotBeReadOrWrittenAreNamedWithTheReason)
{
    SelectMode(0);
    Type(1, QStringLiteral("321"));
    const QString missing = Path(dir.Path() / "missing.ini");
    dialog.OpenParameterFile(missing);
    EXPECT_EQ(status->text(),
              QStringLiteral("cannot read %1: No such file or directory").arg(missing));
    EXPECT_EQ(status->BackgroundColor(), 0x0000FFu);
    EXPECT_EQ(status->TextColor(), 0xFFFFFFu);

    dialog.OpenParameterFile(Path(dir.Path()));
    EXPECT_EQ(status->text(),
              QStringLiteral("cannot read %1: Is a directory").arg(Path(dir.Path())));

    const QString noMode = QString::fromStdString(dir.WriteFile("x.ini", "[input]\nCalcMode=3\n"));
    dialog.OpenParameterFile(noMode);
    EXPECT_EQ(status->text(),
              noMode + QStringLiteral(" names no calculation mode (CalcMode 1 or 2)"));
    EXPECT_EQ(Value(1), "321") << "the table stays";

    const QString unwritable = Path(dir.Path() / "no such folder" / "p.ini");
    saveDialog.answer = unwritable;
    dialog.AskSaveParameterFile();
    EXPECT_EQ(status->text(),
              QStringLiteral("cannot write %1: No such file or directory").arg(unwritable));
    EXPECT_EQ(status->TextColor(), 0xFFFFFFu);
}

// The export and the chart image never replace a parameter file the window
// opened or saved, which may hold the only copy of a table; saving the
// parameter file over the one opened is the ordinary save.
TEST_F(MainWindowFiles, NeverWritesTheExportOrTheChartOverItsParameterFiles)
{
    namespace fs = std::filesystem;
    const fs::path &d = dir.Path();
    const std::string opened = dir.WriteFile("p.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=55\n");
    // The link's target is relative and resolves against the link's own folder, so link.csv leads
    // to p.ini. The hard link carries no path back to p.ini; only the identity of the file on disk
    // shows that hard.png is the same one.
    fs::create_symlink("p.ini", d / "link.csv");
    fs::create_hard_link(d / "p.ini", d / "hard.png");
    dialog.OpenParameterFile(QString::fromStdString(opened));
    QTest::mouseClick(calc, Qt::LeftButton);
    // From here on the window has two parameter files, p.ini that it opened and q.ini that it
    // saved, and the cases below expect both to be protected.
    const std::string saved = (d / "q.ini").string();
    saveDialog.answer = QString::fromStdString(saved);
    dialog.AskSaveParameterFile();
    const std::string savedContent = ReadBytes(saved);
    ASSERT_NE(savedContent.find("Way=55"), std::string::npos);

    CProfileDiagramDlg &diagram = dialog.Diagram();
    const struct {
        const char *action;
        void (CProfileDiagramDlg::*request)();
        fs::path target;
        // The parameter file as the window knows it, which the message must name even when the
        // target is an alias: writing to link.csv is refused with the path of p.ini.
        std::string clashesWith;
    } cases[] = {
        {"export", &CProfileDiagramDlg::exportRequested, d / "p.ini", opened},
        {"export", &CProfileDiagramDlg::exportRequested, d / "link.csv", opened},
        {"export", &CProfileDiagramDlg::exportRequested, d / "q.ini", saved},
        {"chart", &CProfileDiagramDlg::saveImageRequested, d / "hard.png", opened},
        {"chart", &CProfileDiagramDlg::saveImageRequested, d / "." / "q.ini", saved},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + " to " + c.target.string());
        saveDialog.answer = Path(c.target);
        emit(diagram.*c.request)();
        EXPECT_EQ(status->text().toStdString(), c.target.string() +
                                                    " would overwrite the parameter file " +
                                                    c.clashesWith + "; nothing written");
        EXPECT_EQ(status->BackgroundColor(), 0x0000FFu);
        EXPECT_EQ(ReadBytes(opened), "[input]\nCalcMode=1\n[MODE1]\nWay=55\n");
        EXPECT_EQ(ReadBytes(saved), savedContent);
    }

    saveDialog.answer = Path(d / "elsewhere.csv");
    emit diagram.exportRequested();
    EXPECT_EQ(status->text(), QStringLiteral("CSV export saved:\n") + Path(d / "elsewhere.csv"));
    Type(1, QStringLiteral("66"));
    saveDialog.answer = QString::fromStdString(opened);
    dialog.AskSaveParameterFile();
    EXPECT_EQ(status->text(),
              QStringLiteral("Parameter file saved:\n") + QString::fromStdString(opened));
    EXPECT_NE(ReadBytes(opened).find("Way=66"), std::string::npos);
}

TEST_F(MainWindowFiles, DialogsStartInTheFolderUsedLastAlsoAfterARestart)
{
    SelectMode(0);
    const std::filesystem::path folder = dir.Path() / "work";
    std::filesystem::create_directory(folder);
    saveDialog.answer = Path(folder / "first.ini");
    dialog.AskSaveParameterFile();
    // asked holds the last request, so this second save shows what is proposed once first.ini has
    // been saved.
    dialog.AskSaveParameterFile();
    EXPECT_EQ(saveDialog.asked.suggestedName, Path(folder / "first.ini"));

    // Nothing is handed to this second window, so the folder it proposes must have been kept
    // outside the first window object.
    MainWindowUnderTest restarted;
    restarted.dialog.AskOpenParameterFile();
    EXPECT_EQ(restarted.openDialog.asked.folder, Path(folder));
    restarted.SelectMode(0);
    restarted.dialog.AskSaveParameterFile();
    EXPECT_EQ(restarted.saveDialog.asked.suggestedName, Path(folder / "KurvexParameters.ini"));
    restarted.saveDialog.answer = Path(dir.Path() / "export.csv");
    QTest::mouseClick(restarted.calc, Qt::LeftButton);
    emit restarted.dialog.Diagram().exportRequested();
    EXPECT_TRUE(
        restarted.saveDialog.asked.suggestedName.startsWith(Path(folder) + "/KurvexExport_"));
    EXPECT_EQ(restarted.status->text(),
              QStringLiteral("CSV export saved:\n") + Path(dir.Path() / "export.csv"));
    EXPECT_EQ(restarted.status->TextColor(), 0u);
    EXPECT_FALSE(ReadBytes(dir.Path() / "export.csv").empty());
}

TEST_F(MainWindowFiles, CopyPutsTheTableOrTheSelectionOnTheClipboard)
{
    SelectMode(0);
    QTest::mouseClick(calc, Qt::LeftButton);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), 26); // 25 rows and the end of the last
    EXPECT_EQ(lines[0], QStringLiteral("distance\t200.000000\tunits"));
    EXPECT_EQ(lines[12], QStringLiteral("positioning (complete) time\t0.263246\ts"));
    EXPECT_EQ(lines[24], QStringLiteral("max Jerk deceleration\t80000000.00\tunits/s3"));

    // Results and limits can be selected, for copying only.
    const QModelIndex first = grid->model()->index(12, 0);
    const QModelIndex last = grid->model()->index(13, 1);
    grid->selectionModel()->select(QItemSelection(first, last),
                                   QItemSelectionModel::ClearAndSelect);
    Action(QStringLiteral("Copy table"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("positioning (complete) time\t%1\nmax. velocity\t%2\n")
                  .arg(QString::fromStdString(Value(13)), QString::fromStdString(Value(14))));
    EXPECT_FALSE(grid->model()->flags(last) & Qt::ItemIsEditable);
}

TEST_F(MainWindowFiles, Mode2CopyLeavesTheHiddenRowsOut)
{
    SelectMode(1);
    dialog.CopyTable();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("positioning (complete) time\t10646.000000\tms\n"
                                               "distance\t200.000000\tunits\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("numerator")));
}

TEST_F(MainWindowFiles, GridMenuOffersOpenSaveAndCopy)
{
    QStringList texts;
    // The menu blocks inside the emit below, so the timer is armed beforehand and its callback
    // runs in the menu's own event loop. Closing the menu there lets the emit return. A failed
    // ASSERT leaves only the callback.
    QTimer::singleShot(0, [&texts] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text() + " " + action->shortcut().toString() + " " +
                             (action->isEnabled() ? "on" : "off");
        menu->close();
    });
    emit grid->customContextMenuRequested(QPoint(20, 20));
    EXPECT_EQ(texts, QStringList({QStringLiteral("Open parameter file\u2026 Ctrl+O on"),
                                  QStringLiteral("Save parameter file\u2026 Ctrl+S off"),
                                  QStringLiteral("Copy table Ctrl+C off")}));
    SelectMode(0);
    EXPECT_TRUE(Action(QStringLiteral("Save parameter file\u2026"))->isEnabled());
    EXPECT_TRUE(Action(QStringLiteral("Copy table"))->isEnabled());
}

TEST_F(MainWindowFiles, ADroppedIniFileIsOpened)
{
    const std::string path = dir.WriteFile("dropped.INI", "[input]\nCalcMode=1\n[MODE1]\nWay=55\n");
    QMimeData data;
    // Plays a drag and reports whether the window accepted it. As in a real drag, the drop is sent
    // only after an accepted enter event.
    const auto drop = [&](const QList<QUrl> &urls) {
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&dialog, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&dialog, &dropped);
        return true;
    };
    EXPECT_FALSE(drop({QUrl::fromLocalFile(Path(dir.Path() / "table.csv"))}));
    EXPECT_FALSE(drop({QUrl::fromLocalFile(QString::fromStdString(path)),
                       QUrl::fromLocalFile(QString::fromStdString(path))}));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(path))}));
    EXPECT_EQ(combo->currentIndex(), 0);
    // The distance read from a file appears with six decimals, Way=55 as 55.000000, while typed
    // text stays as entered.
    EXPECT_EQ(Value(1), "55.000000");
}

// Hands the path to the base constructor, so the file is there when the window is built. WriteFile
// must be static because it runs before the base and the members exist.
struct OpenedAtStart : MainWindowFixture {
    OpenedAtStart() : MainWindowFixture({}, QString::fromStdString(WriteFile())) {}
    static std::string WriteFile()
    {
        // Static, so the directory lives to the end of the program; a plain local would be
        // destroyed on return, before the window gets the path.
        static TempDir dir;
        return dir.WriteFile("start.ini", "[input]\nCalcMode=2\n[MODE2]\nPosTime=777\n");
    }
};

TEST_F(OpenedAtStart, FillsTheWindowWithoutCalculating)
{
    // The wait runs the event loop, so a calculation started late could fill row 12, a result row
    // in this mode, before it is checked.
    QTest::qWait(300);
    EXPECT_EQ(dialog.UnattendedStatus(), CJ6_KurvexDlg::Interactive);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(Value(1), "777.000000");
    EXPECT_EQ(Value(12), "");
}

} // namespace
