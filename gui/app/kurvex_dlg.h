#pragma once

#include "app/app_utilities.h"
#include "app/main_window_files.h"
#include "app/param_grid.h"
#include "controls/color_label.h"
#include "controls/dib_picture.h"
#include "diagram/profile_diagram_dlg.h"
#include "platform/tooltip/cpp_tooltip.h"
#include "session/table_session.h"
#include "tables/main_table.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QSize>

#include <optional>
#include <string>
#include <vector>

// The main window: the mode selection, the parameter grid, "&CALC" and the
// status field. Started with a parameter file it runs unattended: 100 ms after
// the start it hides, loads the file and builds the mode's table; 100 ms later
// it calculates, writes the CSV export and ends. Without a display, where
// there is no window to hide, it does all of that at once.
//
// The grid's context menu, its shortcuts and a dropped .ini file open and save
// the table as a parameter file and copy it as text; a table that differs
// from its file is not replaced without asking. The table, its file and its
// calculation are the core's TableSession: the window renders it. The window
// grows from the template's size; the grid takes the extra room.
class AutomationServer;

class CJ6_KurvexDlg : public QDialog
{
    Q_OBJECT

  public:
    // How an unattended run ended, for the program's exit status.
    enum RunStatus {
        Interactive = -1,
        Exported = 0,               // calculated and written
        ExportedWithoutProfile = 1, // the calculation failed or the file names no mode
        NotExported = 2,            // the export or the chart could not be written
    };

    struct Options {
        QString programPath;                    // the program file: its version, its folder's logo
        std::vector<std::string> arguments;     // the parameter file, the export file, as given
        SaveFileDialog *saveFileDialog;         // asks for the export file
        bool canAskUser = true;                 // false without a display
        AutomationServer *automation = nullptr; // set when started for an automation client
        OpenFileDialog *openFileDialog = nullptr; // asks for a parameter file; null: the platform's
        QString openPath{};       // a parameter file whose table the window starts with
        QString chartImagePath{}; // the unattended run also writes the chart here (.png, .svg)
        // Asks before closing a table that differs from its parameter file;
        // null: the platform's message box.
        UnsavedChangesQuestion *unsavedChangesQuestion = nullptr;
    };

    // The size of the chart the unattended run writes.
    static constexpr QSize UnattendedChartSize{1200, 700};

    explicit CJ6_KurvexDlg(const Options &options, QWidget *parent = nullptr);

    // Writes the CSV export: 0 written, -1 the user cancelled the save
    // dialog, -2 the file cannot be written or the table has no calculation
    // of its own (exportError says why). With skipDialog 0, or without an
    // export path, the user chooses the file first.
    int ExportCsv(int skipDialog);

    // Fills the tables of both modes from a parameter file, selects the mode
    // it names and makes its first value cell current, without calculating.
    // A file that cannot be read, or that names no mode, leaves the table and
    // says why in the status field.
    void OpenParameterFile(const QString &path);
    // Ask for a file and open it, or save the table to it (through the core's
    // file writer); the status field tells how it went.
    void AskOpenParameterFile();
    void AskSaveParameterFile();
    // Puts the table, or the selected cells, on the clipboard as text.
    void CopyTable();

    RunStatus UnattendedStatus() const { return runStatus; }
    const TableSession &Session() const { return session; }
    // The export file: the command line's, or the one chosen last.
    const std::string &ExportPath() const { return files.ExportPath(); }
    // The parameter file the command line names.
    const std::string &CommandLineParameterFile() const { return commandLineFile; }
    CProfileDiagramDlg &Diagram() { return diagram; }
    const std::string &VersionText() const { return versionText; }
    // The about box: "J6 Kurvex" and the version. F1 opens it, the window
    // system here offering no system menu for it.
    void ShowAboutBox();

    // "Close program", the close box and Alt+F4: while an automation client
    // holds the window they only hide it; otherwise the dialog ends, once the
    // user has said what becomes of a table that differs from the parameter
    // file opened or saved last.
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

  private:
    void CreateControls();
    void CreateFileActions();
    void Furnish(const QString &programPath);
    double LogicalDpi() const;
    // The first size: tall enough for the Mode 1 table where the screen has room.
    void SizeToTable();
    void LayOutControls();
    void ShowGridMenu(const QPoint &position);
    // The diagram's export button: the status field tells where the file
    // went, and the keyboard goes back to the diagram.
    void ExportFromWindow();
    bool MayDiscardTable(TableReplacement replacement);
    void OnModeSelected(int index);
    void OnCalc();
    // Runs the calculation of the current mode with calcMode; returns 1 when
    // it succeeded.
    int OnOK(int calcMode);
    // CALC, saving and copying once a mode's table stands; the diagram's
    // states of a fresh table.
    void TableBuilt();
    // The first value cell current, and the keyboard in the grid.
    void FocusFirstValueCell();
    // Hands a calculated profile to the diagram window and shows it, without
    // taking the keyboard from the main window.
    void ShowProfileDiagram();
    // Brings the diagram in line with the last calculation, without showing
    // it: its profile, or after a failure the empty chart without phase and
    // total times.
    void UpdateProfileDiagram(bool calculated);
    // Beside the main window, moving it when the user has not, so that the
    // pair fits side by side; on a screen too small for both, clear of CALC,
    // the mode selection and the results (PlaceWindowPair).
    void PlaceDiagram();
    // CALC, the mode selection and the visible result cells, in the window.
    QRect KeptVisibleWhileTheDiagramOpens() const;
    // Starts the command-line run (timer 1001) when the parameter file can be
    // read; refuses the run when it cannot be done without harm or waiting.
    void StartCommandLineRun();
    int CommandLineDelayMs() const;
    void RefuseCommandLineRun(const std::string &reason);
    void OnCommandLineLoad();
    void OnCommandLineExport();
    void FinishUnattendedRun(int calculated);
    void WriteUnattendedChart(int calculated);

    TableSession session;
    CColorLabel statusLabel{this};
    CDibPicture logoPicture{this};
    QGroupBox selectionGroup{this};
    // Inside its group box, so that the group's mnemonic reaches it.
    QComboBox modeCombo{&selectionGroup};
    CParamGrid paramGrid{session.Grid(), session, this};
    QPushButton calcButton{this};
    QPushButton closeButton{this};
    int loadedMode = 0; // CalcMode of the parameter file the command line named
    // A top-level window of its own, hidden until the first calculation.
    CProfileDiagramDlg diagram;
    CPPToolTip toolTip{this};
    std::string programDir;
    std::string versionText;
    AppUtilities utilities;
    char decimalSeparator = '.';
    QtOpenFileDialog platformOpenDialog;
    QtUnsavedChangesQuestion platformUnsavedChangesQuestion;
    MainWindowFiles files;
    std::string commandLineFile;
    bool typingRefusalShown = false; // the status field says what an edit left out
    QAction openAction{this};
    QAction saveAction{this};
    QAction copyAction{this};
    bool canAskUser;
    AutomationServer *automation;
    QString chartImagePath;
    bool diagramPlaced = false;
    // Where the window stood when it was first activated, or where the
    // program put it since: elsewhere, the user has moved it.
    std::optional<QPoint> placedAt;
    RunStatus runStatus = Interactive;
};
