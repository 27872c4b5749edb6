/*
 * Moves the window's table between the session and the disk: opens and saves parameter files,
 * writes the CSV export and the chart image, and puts messages in the status field. The table
 * stays in the shared TableSession; file names reach it and the file writer as encoded bytes,
 * while the dialogs work with QString. The export and the chart image both pass through
 * OverwriteRefusal before anything is written, so neither takes the place of a parameter file in
 * use. ExportCsv uses what SetExportFormat stored, so that call has to come first.
 */
#include "app/main_window_files.h"

#include "controls/color_label.h"
#include "diagram/chart_image_file.h"
#include "diagram/profile_chart.h"
#include "files/file_writer.h"
#include "files/run_file_plan.h"
#include "run/suggested_names.h"
#include "text/message_text.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// QFile::decodeName is the way back; the session's and the export's paths go through it before
// they are shown or saved to.
std::string NativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

// A file's name as the status field shows it: quoted as one shell word when
// it holds a line break, another control character or bytes that are no
// UTF-8, so the field keeps its layout and the name can be pasted back.
std::string StatusName(const QString &path) { return QuotedName(NativePath(path)); }

// The local time now, to the minute, for the names the save dialogs suggest.
LocalMinute Now()
{
    // The clock is read once, so the date and the time cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return LocalMinute{now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                       now.time().minute()};
}

} // namespace

// The save dialog is handed recentFolder here; for the open dialog, AskFileToOpen reads and
// updates the folder itself.
MainWindowFiles::MainWindowFiles(TableSession &session, CColorLabel &status, const Dialogs &dialogs)
    : session(session), status(status), saveDialog(dialogs.save, recentFolder),
      openDialog(dialogs.open), question(dialogs.question)
{
}

void MainWindowFiles::SetExportFormat(std::string version, char separator)
{
    versionText = std::move(version);
    decimalSeparator = separator;
}

std::optional<QString> MainWindowFiles::DroppedParameterFile(const QMimeData *data)
{
    // Exactly one file is accepted, since the window holds one table; a drop of two .ini files is
    // ignored as a whole.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().constFirst();
    // Only the name is tested, so TABLE.INI passes and a web link to an .ini does not. Whether the
    // file can be read shows when it is opened.
    if (!url.isLocalFile() ||
        !url.toLocalFile().endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
        return std::nullopt;
    return url.toLocalFile();
}

bool MainWindowFiles::OpenParameterFile(const QString &path)
{
    const OpenOutcome opened = session.Open(NativePath(path), StatusName(path));
    ShowStatus(opened.status);
    // Set only on success: after a failed open, the file loaded before stays the one
    // AddParameterFiles protects.
    if (opened.opened)
        loadedParameterFile = NativePath(path);
    return opened.opened;
}

std::optional<QString> MainWindowFiles::AskFileToOpen(QWidget *parent)
{
    const OpenFileRequest request{QStringLiteral("Open parameter file"), recentFolder.Folder(),
                                  QStringLiteral("parameter file (*.ini)")};
    const std::optional<QString> chosen = openDialog.Ask(parent, request);
    if (chosen)
        recentFolder.Remember(*chosen);
    return chosen;
}

// True means the caller may replace or close the table. When the user cannot be asked, the answer
// is true even if the table has changes.
bool MainWindowFiles::MayDiscardTable(QWidget *parent, TableReplacement replacement,
                                      bool canAskUser)
{
    if (!canAskUser || !session.TableDiffersFromFile())
        return true;
    const QString file = QFile::decodeName(session.FilePath().c_str());
    switch (question.Ask(parent, file, replacement)) {
    // Saving permits the replacement only if the write succeeds; after a failure the table stays
    // and the status field shows the error.
    case UnsavedChangesQuestion::Answer::Save: return SaveParameterFile(file);
    case UnsavedChangesQuestion::Answer::Discard: return true;
    case UnsavedChangesQuestion::Answer::Cancel: return false;
    }
    // Reached only for a value outside the three answers; it keeps the table, as Cancel does.
    return false;
}

QString MainWindowFiles::SuggestedParameterFileName() const
{
    const std::string &file = session.FilePath();
    return file.empty() ? QString::fromLatin1(DefaultParameterFileName)
                        : QFileInfo(QFile::decodeName(file.c_str())).fileName();
}

void MainWindowFiles::AskSaveParameterFile(QWidget *parent)
{
    if (session.Mode() == 0)
        return;
    const SaveFileRequest request{QStringLiteral("Save parameter file"),
                                  SuggestedParameterFileName(),
                                  QStringLiteral("parameter file (*.ini)"), QStringLiteral("ini")};
    // The result is not needed here, because SaveParameterFile reports success and failure in the
    // status field itself.
    if (const std::optional<QString> chosen = saveDialog.Ask(parent, request))
        SaveParameterFile(*chosen);
}

bool MainWindowFiles::SaveParameterFile(const QString &path)
{
    const FileWriteResult written = WriteWholeFile(NativePath(path), session.SaveBytes());
    if (!written.ok) {
        ShowWriteProblem(written.error);
        return false;
    }
    // The session hears of the save only once the bytes are written, so a failed write does not
    // count as a save.
    ShowStatus(session.Saved(NativePath(path), StatusName(path)));
    return true;
}

int MainWindowFiles::ExportCsv(QWidget *parent, int skipDialog)
{
    const QDate today = QDate::currentDate();
    // The bytes are made before the dialog opens; when there are none, exportError holds the
    // reason.
    const std::optional<std::string> bytes = session.FormatExport(
        {versionText, today.year(), today.month(), today.day(), decimalSeparator}, &exportError);
    // Nothing to ask for while the table has no calculation of its own.
    if (!bytes)
        return -2;
    // With skipDialog 1 and a known path the file is written at once; with skipDialog 1 and no
    // path, or with 0, the dialog opens.
    if (exportPath.empty() || skipDialog == 0) {
        const SaveFileRequest request{QStringLiteral("Select ExportFile"),
                                      QString::fromStdString(SuggestedExportName(Now())),
                                      QStringLiteral("csv file (*.csv)"), QStringLiteral("csv")};
        const std::optional<QString> chosen = saveDialog.Ask(parent, request);
        if (!chosen)
            return -1;
        // Kept even if the write is then refused or fails, so a later call that skips the dialog
        // goes to this path again.
        exportPath = NativePath(*chosen);
    }
    RunFilePlan plan;
    if (const std::optional<std::string> refusal = OverwriteRefusal(exportPath, plan)) {
        exportError = *refusal;
        return -2;
    }
    FileWriteOptions planned;
    // The options only point to the plan, so it must outlive the write, and OverwriteRefusal must
    // have filled it before.
    planned.plan = &plan;
    const FileWriteResult written = WriteWholeFile(exportPath, *bytes, planned);
    exportError = written.error;
    return written.ok ? 0 : -2;
}

void MainWindowFiles::ExportFromDiagram(QWidget *diagram)
{
    // Passing 0 makes the dialog open each time. A cancelled dialog returns -1, which matches
    // neither branch and leaves the status field as it was.
    const int exported = ExportCsv(diagram, 0);
    if (exported == 0)
        ShowFileStatus(FileStatus::CsvExportSaved, QFile::decodeName(exportPath.c_str()));
    else if (exported == -2)
        ShowWriteProblem(exportError);
}

void MainWindowFiles::SaveChartImage(QWidget *parent, const CProfileChart &chart)
{
    const QString suggestedName = QString::fromStdString(SuggestedChartName(Now(), "png"));
    const SaveFileRequest request{QStringLiteral("Save chart as image"), suggestedName,
                                  QStringLiteral("PNG image (*.png);;SVG image (*.svg)"),
                                  QStringLiteral("png")};
    const std::optional<QString> chosen = saveDialog.Ask(parent, request);
    if (!chosen)
        return;
    RunFilePlan plan;
    if (const std::optional<std::string> refusal = OverwriteRefusal(NativePath(*chosen), plan)) {
        ShowWriteProblem(*refusal);
        return;
    }
    FileWriteOptions planned;
    planned.plan = &plan;
    // The image takes the size of the chart's current client rectangle.
    const FileWriteResult written =
        WriteChartImage(chart, chart.clientRect.size(), *chosen, planned);
    if (written.ok)
        ShowFileStatus(FileStatus::ChartImageSaved, *chosen);
    else
        ShowWriteProblem(written.error);
}

void MainWindowFiles::AddParameterFiles(RunFilePlan &plan) const
{
    // Saving does not change loadedParameterFile, so after opening a.ini and saving as b.ini both
    // can be in the plan.
    for (const std::string &file : {loadedParameterFile, session.FilePath()}) {
        if (!file.empty())
            plan.AddInput(file, "the parameter file " + QuotedName(file));
    }
}

std::optional<std::string> MainWindowFiles::OverwriteRefusal(const std::string &path,
                                                             RunFilePlan &plan) const
{
    AddParameterFiles(plan);
    // The run's chart image is an output, but entering it as an input makes a claim on the same
    // path clash.
    if (!chartImagePath.empty())
        plan.AddInput(chartImagePath, "the chart image of this run");
    // The claim comes last, because it can clash only with files already in the plan.
    const std::optional<std::string> clash = plan.ClaimOutput(path, {});
    return clash ? std::optional<std::string>(*clash + "; nothing written") : std::nullopt;
}

void MainWindowFiles::ShowStatus(const StatusMessage &message)
{
    // The core's texts about files carry the window's names as UTF-8.
    if (message.alert)
        status.SetAlertText(QString::fromStdString(message.text));
    else
        status.SetNormalText(QString::fromStdString(message.text));
}

void MainWindowFiles::ShowFileStatus(FileStatus fileStatus, const QString &path)
{
    status.SetNormalText(QString::fromStdString(FileStatusText(fileStatus, StatusName(path))));
}

// The file writer's messages come in the locale's encoding.
void MainWindowFiles::ShowWriteProblem(const std::string &problem)
{
    status.SetAlertText(QString::fromLocal8Bit(problem.c_str()));
}
