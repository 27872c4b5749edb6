#pragma once

#include "platform/open_file_dialog.h"
#include "platform/recent_folder.h"
#include "platform/recent_folder_save_dialog.h"
#include "platform/save_file_dialog.h"
#include "platform/unsaved_changes_question.h"
#include "session/table_session.h"

#include <QString>

#include <optional>
#include <string>

class CColorLabel;
class CProfileChart;
class QMimeData;
class QWidget;

// The files the main window reads and writes at the user's request: the
// parameter file opened, saved or dropped, the CSV export and the chart image,
// each asked for with its dialog (starting in the folder used last), never
// written over a parameter file of the window, and told in the status field.
// Before another file replaces a table that differs from its own, it asks.
class RunFilePlan;

class MainWindowFiles
{
  public:
    struct Dialogs {
        SaveFileDialog &save;
        OpenFileDialog &open;
        UnsavedChangesQuestion &question;
    };

    MainWindowFiles(TableSession &session, CColorLabel &status, const Dialogs &dialogs);

    // What an export's header and numbers carry: the program's version and
    // the decimal separator in use.
    void SetExportFormat(std::string versionText, char decimalSeparator);
    // Where the export goes without asking (the command line's second file).
    void SetExportPath(std::string path) { exportPath = std::move(path); }
    // The unattended run's chart image: no export goes over it either.
    void SetChartImagePath(std::string path) { chartImagePath = std::move(path); }
    // The parameter file whose table was loaded last, also by the unattended run.
    void RememberLoaded(const std::string &path) { loadedParameterFile = path; }

    // The one local .ini file a drop carries, if that is what it carries.
    static std::optional<QString> DroppedParameterFile(const QMimeData *data);

    // Opens the file into the session; the status field tells how it went.
    bool OpenParameterFile(const QString &path);
    // Asks for a parameter file, and whether the table may give way to it.
    std::optional<QString> AskFileToOpen(QWidget *parent);
    // Whether the table may give way: asks to save, discard or cancel when it
    // differs from its parameter file (and the user can be asked at all).
    bool MayDiscardTable(QWidget *parent, TableReplacement replacement, bool canAskUser);
    void AskSaveParameterFile(QWidget *parent);
    bool SaveParameterFile(const QString &path);

    // Writes the CSV export: 0 written, -1 the save dialog was cancelled, -2
    // not written (ExportError() says why). With skipDialog 0, or without an
    // export path, the user chooses the file first, in a dialog before parent.
    int ExportCsv(QWidget *parent, int skipDialog);
    // The export of the diagram's button, told in the status field.
    void ExportFromDiagram(QWidget *diagram);
    // Asks for a PNG or SVG file and writes the chart as it is shown.
    void SaveChartImage(QWidget *parent, const CProfileChart &chart);

    const std::string &ExportPath() const { return exportPath; }
    const std::string &ExportError() const { return exportError; }

    // The window's parameter files, which may hold the only copy of a table,
    // as inputs of plan: a write asks it again about the file it opens.
    void AddParameterFiles(RunFilePlan &plan) const;

    void ShowStatus(const StatusMessage &status);

  private:
    // "Parameter file opened:" and the like with the file's name.
    void ShowFileStatus(FileStatus status, const QString &path);
    void ShowWriteProblem(const std::string &problem);
    QString SuggestedParameterFileName() const;
    // Why path may not be written as an export or a chart image: it would
    // overwrite a parameter file of the window, which may hold the only copy
    // of a table (or the unattended run's chart image); nothing when it may.
    // plan receives these files, for the write to ask again.
    std::optional<std::string> OverwriteRefusal(const std::string &path, RunFilePlan &plan) const;

    TableSession &session;
    CColorLabel &status;
    RecentFolder recentFolder;
    // Every save dialog starts in the folder used last.
    RecentFolderSaveDialog saveDialog;
    OpenFileDialog &openDialog;
    UnsavedChangesQuestion &question;
    std::string versionText;
    char decimalSeparator = '.';
    std::string exportPath;
    std::string exportError; // why the last export could not be written
    std::string chartImagePath;
    std::string loadedParameterFile;
};
