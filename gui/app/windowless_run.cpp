#include "app/windowless_run.h"

#include "run/automation_registration.h"
#include "run/unattended_run.h"
#include "text/locale_decimal_separator.h"

#include <csignal>

namespace {

// SIGTERM and SIGINT wait until the file has run, as in the window, whose
// loop takes them once its work is done: the program then ends with 128 + the
// signal's number. They stay held: the program ends right after.
class HeldTerminationSignals
{
  public:
    HeldTerminationSignals()
    {
        sigemptyset(&held);
        sigaddset(&held, SIGINT);
        sigaddset(&held, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &held, nullptr);
    }

    // The signal that came meanwhile, 0 when none did.
    int Received() const
    {
        sigset_t pending;
        sigpending(&pending);
        for (const int signal : {SIGTERM, SIGINT}) {
            if (sigismember(&pending, signal) == 1)
                return signal;
        }
        return 0;
    }

  private:
    sigset_t held;
};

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
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            return false;
    }
    return command.error.empty() && command.HasParameterFile() && !command.automation &&
           DrawsNowhere(display);
}

int RunWithoutWindowSystem(const CommandLine &command, const std::string &programPath)
{
    const HeldTerminationSignals signals;
    RefreshAutomationRegistration(programPath, AutomationRegistrationFolder());
    const LocaleSeparator locale = LocaleDecimalSeparator();
    if (!locale.notice.empty())
        PrintProblem(locale.notice);
    const UnattendedStatus status = RunFile(command, programPath, locale.separator);
    return signals.Received() != 0 ? 128 + signals.Received() : static_cast<int>(status);
}
