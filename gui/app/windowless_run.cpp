/*
 * Decides from the raw arguments and the parsed command line whether a run can do without the
 * window system, and carries out such a run. Problems are printed as they arise, and the exit
 * status is settled last.
 */
#include "app/windowless_run.h"

#include "platform/noted_termination_signals.h"
#include "run/automation_registration.h"
#include "run/unattended_run.h"
#include "text/locale_decimal_separator.h"

namespace {

UnattendedStatus RunFile(const CommandLine &command, const std::string &programPath, char separator)
{
    const UnattendedOutcome outcome = RunUnattendedExport(
        command.ParameterFile(), command.HasExportFile() ? command.ExportFile() : std::string(),
        separator, programPath);
    if (!outcome.problem.empty())
        PrintProblem(outcome.problem);
    return outcome.status;
}

} // namespace

bool RunsWithoutWindowSystem(const CommandLine &command, const DisplayEnvironment &display,
                             int argc, const char *const *argv)
{
    // Starts at 1 because argv[0] is the program itself; an empty argument passes, its first
    // character being the terminator.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            return false;
    }
    return command.error.empty() && command.HasParameterFile() && !command.automation &&
           DrawsNowhere(display);
}

int RunWithoutWindowSystem(const CommandLine &command, const std::string &programPath)
{
    // Declared before any work, so that it lives through the whole run and can be asked at the
    // end.
    const NotedTerminationSignals signals;
    RefreshAutomationRegistration(programPath, AutomationRegistrationFolder());
    const LocaleSeparator locale = LocaleDecimalSeparator();
    if (!locale.notice.empty())
        PrintProblem(locale.notice);
    const UnattendedStatus status = RunFile(command, programPath, locale.separator);
    // A noted signal outranks the export's own status: SIGTERM, number 15, gives 143.
    return signals.Received() != 0 ? 128 + signals.Received() : static_cast<int>(status);
}
