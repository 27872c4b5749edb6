#include "app/windowless_run.h"

#include "files/file_writer.h"
#include "platform/noted_termination_signals.h"
#include "run/automation_registration.h"
#include "run/export_stamp.h"
#include "run/parameter_file_run.h"
#include "run/unattended_outcome.h"
#include "text/locale_decimal_separator.h"
#include "version/file_version_info.h"

#include <optional>

namespace {

UnattendedStatus RunFile(const CommandLine &command, const std::string &programPath, char separator)
{
    const std::string &parameterFile = command.ParameterFile();
    const std::string exportFile = command.HasExportFile() ? command.ExportFile() : std::string();
    ParameterFileRun run;
    std::string unreadable;
    run.Run(parameterFile, &unreadable);
    if (!unreadable.empty()) {
        PrintProblem(CannotReadParameterFile(parameterFile, unreadable));
        return UnattendedStatus::NotExported;
    }
    RunFilePlan plan;
    if (const std::optional<std::string> clash =
            UnattendedFileClash(parameterFile, exportFile, {}, &plan)) {
        PrintProblem(*clash);
        return UnattendedStatus::NotExported;
    }
    if (exportFile.empty()) {
        PrintProblem(NoExportFileWithoutDisplay);
        return UnattendedStatus::NotExported;
    }
    ExportStamp stamp = TodaysExportStamp(separator);
    stamp.versionText = FileVersionText(programPath);
    FileWriteOptions planned;
    planned.plan = &plan;
    const FileWriteResult written = WriteWholeFile(exportFile, run.FormatExport(stamp), planned);
    const UnattendedOutcome outcome =
        JudgeUnattendedExport({written.ok ? 0 : -2, written.error, run.Mode(), run.Calculated(),
                               run.Calculator().ErrorText, parameterFile});
    if (!outcome.problem.empty())
        PrintProblem(outcome.problem);
    return outcome.status;
}

} // namespace

bool RunsWithoutWindowSystem(const CommandLine &command, const DisplayEnvironment &display,
                             int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            return false;
    }
    return command.error.empty() && command.HasParameterFile() && !command.automation &&
           DrawsNowhere(display);
}

int RunWithoutWindowSystem(const CommandLine &command, const std::string &programPath)
{
    const NotedTerminationSignals signals;
    RefreshAutomationRegistration(programPath, AutomationRegistrationFolder());
    const LocaleSeparator locale = LocaleDecimalSeparator();
    if (!locale.notice.empty())
        PrintProblem(locale.notice);
    const UnattendedStatus status = RunFile(command, programPath, locale.separator);
    return signals.Received() != 0 ? 128 + signals.Received() : static_cast<int>(status);
}
