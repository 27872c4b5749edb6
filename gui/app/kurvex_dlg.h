#pragma once

#include "app/app_utilities.h"
#include "app/param_grid.h"
#include "controls/color_label.h"
#include "controls/dib_picture.h"
#include "diagram/profile_diagram_dlg.h"
#include "engine/profile_calculator.h"
#include "platform/save_file_dialog.h"
#include "platform/tooltip/cpp_tooltip.h"
#include "tables/main_table.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QSize>
#include <QStringList>

#include <string>

// The main window: the mode selection, the parameter grid, "&CALC" and the
// status field. Started with a parameter file it runs unattended: 100 ms after
// the start it hides, loads the file and builds the mode's table; 100 ms later
// it calculates, writes the CSV export and ends.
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
        QStringList arguments;                  // the command line after the program's name
        SaveFileDialog *saveFileDialog;         // asks for the export file
        bool canAskUser = true;                 // false without a display
        AutomationServer *automation = nullptr; // set when started for an automation client
        QString chartImagePath = {}; // the unattended run also writes the chart here (.png, .svg)
    };

    // The size of the chart the unattended run writes.
    static constexpr QSize UnattendedChartSize{1200, 700};

    explicit CJ6_KurvexDlg(const Options &options, QWidget *parent = nullptr);

    // Writes the CSV export: 0 written, -1 the user cancelled the save
    // dialog, -2 the file cannot be written. With skipDialog 0, or without an
    // export path, the user chooses the file first.
    int ExportCsv(int skipDialog);

    RunStatus UnattendedStatus() const { return runStatus; }
    const ProfileCalculator &Calculator() const { return calculator; }
    CProfileDiagramDlg &Diagram() { return diagram; }
    const std::string &VersionText() const { return versionText; }
    // The about box: "J6 Kurvex" and the version. F1 opens it, the window
    // system here offering no system menu for it.
    void ShowAboutBox();

    // Cancel and the close box: while an automation client holds the window
    // they only hide it; otherwise the dialog ends.
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void CreateControls();
    void Furnish(const QString &programPath);
    void LayOutControls();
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
    // Beside the main window, not on top of its results, where the screen
    // has room.
    void PlaceDiagram();
    // Asks for a PNG or SVG file and writes the chart as the window shows it;
    // the status field tells where it went or why it could not be written.
    void SaveChartImage();
    // The diagram's states of a fresh table: acceleration and speed shown and
    // highlighted, jerk and distance hidden, markers off.
    void ResetChartStates();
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
    SaveFileDialog *saveFileDialog;
    bool canAskUser;
    AutomationServer *automation;
    QString chartImagePath;
    bool diagramPlaced = false;
    RunStatus runStatus = Interactive;
    std::string exportError; // why the last export could not be written
};
