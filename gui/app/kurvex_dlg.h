#pragma once

#include "app/app_utilities.h"
#include "app/param_grid.h"
#include "controls/color_label.h"
#include "controls/dib_picture.h"
#include "diagram/profile_diagram_dlg.h"
#include "engine/profile_calculator.h"
#include "platform/open_file_dialog.h"
#include "platform/recent_folder.h"
#include "platform/recent_folder_save_dialog.h"
#include "platform/save_file_dialog.h"
#include "platform/tooltip/cpp_tooltip.h"
#include "platform/unsaved_changes_question.h"
#include "run/status_text.h"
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

class RunFilePlan;

// The main window: the mode selection, the parameter grid, "&CALC" and the
// status field. Started with a parameter file it runs unattended: 100 ms after
// the start it hides, loads the file and builds the mode's table; 100 ms later
// it calculates, writes the CSV export and ends. Without a display, where
// there is no window to hide, it does all of that at once.
//
// The grid's context menu, its shortcuts and a dropped .ini file open and save
// the table as a parameter file and copy it as text. The window grows from
// the template's size; the grid takes the extra room.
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
    // dialog, -2 the file cannot be written. With skipDialog 0, or without an
    // export path, the user chooses the file first.
    int ExportCsv(int skipDialog);

    // Fills the table from a parameter file as the unattended run's load step
    // does, and selects its mode, without calculating. A file that cannot be
    // read, or that names no mode, leaves the table and says why in the
    // status field.
    void OpenParameterFile(const QString &path);
    // Ask for a file and open it, or save the table to it (through the core's
    // file writer); the status field tells how it went.
    void AskOpenParameterFile();
    void AskSaveParameterFile();
    // Puts the table, or the selected cells, on the clipboard as text.
    void CopyTable();

    RunStatus UnattendedStatus() const { return runStatus; }
    const ProfileCalculator &Calculator() const { return calculator; }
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
    // The diagram's export button: the status field tells where the file went.
    void ExportFromWindow();
    // "Parameter file opened:" and the like with the file's name, in the status field.
    void ShowFileStatus(FileStatus status, const QString &path);
    // Writes the table to the file; false, with the reason in the status
    // field, when it cannot be written.
    bool SaveParameterFile(const QString &path);
    // The file the table was opened from or saved to, and the table it held.
    void RememberParameterFile(const QString &path);
    bool TableDiffersFromParameterFile() const;
    // Whether the window may close: asks to save, discard or cancel when the
    // table differs from its parameter file.
    bool MayDiscardTable();
    // The name the save dialog suggests: the file used last, else a new one.
    QString SuggestedParameterFileName() const;
    void OnModeSelected(int index);
    void OnCalc();
    // Runs the calculation of the current mode; returns 1 when it succeeded.
    int OnOK();
    void BuildMode1Table();
    void BuildMode2Table();
    void BuildTable();
    int RunCalculation(int (MainTable::*run)());
    // Hands a calculated profile to the diagram window and shows it, unless
    // the program itself started the calculation (CalcMode 1 or 2).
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
    // Asks for a PNG or SVG file and writes the chart as the window shows it;
    // the status field tells where it went or why it could not be written.
    void SaveChartImage();
    // The diagram's states of a fresh table: acceleration and speed shown and
    // highlighted, jerk and distance hidden, markers off.
    void ResetChartStates();
    // Starts the command-line run (timer 1001) when the parameter file can be
    // read; refuses the run when it cannot be done without harm or waiting.
    void StartCommandLineRun();
    int CommandLineDelayMs() const;
    void RefuseCommandLineRun(const std::string &reason);
    // The parameter file opened or saved in the window, which may hold the
    // only copy of a table, as inputs of plan.
    void AddParameterFiles(RunFilePlan &plan) const;
    // Why the export or the chart image may not be written to path: it would
    // overwrite the parameter file opened or saved in the window (or the
    // unattended run's chart image); nothing when it may. Saving the
    // parameter file over itself is no clash. plan receives these files, for
    // the write to ask again.
    std::optional<std::string> OverwriteRefusal(const std::string &path, RunFilePlan &plan) const;
    void OnCommandLineLoad();
    void OnCommandLineExport();
    void FinishUnattendedRun(int calculated);
    void WriteUnattendedChart(int calculated);

    CColorLabel statusLabel{this};
    CDibPicture logoPicture{this};
    QGroupBox selectionGroup{this};
    // Inside its group box, so that the group's mnemonic reaches it.
    QComboBox modeCombo{&selectionGroup};
    CParamGrid paramGrid{this};
    QPushButton calcButton{this};
    QPushButton closeButton{this};
    ProfileCalculator calculator;
    MainTable mainTable{calculator, paramGrid.Table()};
    int currentMode = 0;
    // A top-level window of its own, hidden until the first calculation.
    CProfileDiagramDlg diagram;
    CPPToolTip toolTip{this};
    std::string programDir;
    std::string versionText;
    AppUtilities utilities;
    char decimalSeparator = '.';
    RecentFolder recentFolder;
    // Every save dialog starts in the folder used last.
    RecentFolderSaveDialog recentFolderSaveDialog;
    SaveFileDialog *saveFileDialog = &recentFolderSaveDialog;
    QtOpenFileDialog platformOpenDialog;
    OpenFileDialog *openFileDialog;
    QString parameterFilePath;       // the parameter file opened or saved last
    std::string parameterFileTable;  // the table as that file holds it
    std::string openedParameterFile; // the parameter file whose table was loaded last
    QtUnsavedChangesQuestion platformUnsavedChangesQuestion;
    UnsavedChangesQuestion *unsavedChangesQuestion;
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
    std::string exportError; // why the last export could not be written
};
