#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

class AutomationServer;
struct CommandLine;

// The application: prepares the platform, starts the component services,
// runs the main window and gives the program's exit status.
class CJ6_KurvexApp
{
  public:
    // String 100: the component services could not be started.
    static const QString ComponentServicesError;

    // "no display: ...": a plain start where no window can be shown.
    static const char *const NoDisplayError;

    // Returns 0 for an interactive run, else the unattended run's status:
    // 0 calculated and exported, 1 exported with the error (the calculation failed or the
    // file names no mode), 2 not exported
    // (also for a command line that cannot start); 128 + the signal's number
    // when SIGTERM or SIGINT ended the program.
    int Run(int argc, char **argv);

    // Why the command line cannot start the program: a usage error, or a start
    // that only fills a window (plain, or --open) without a display, where the
    // window would wait unseen for ever. missingDisplay: why there is no
    // display (NoDisplayError, "cannot open display :77"), nothing when there
    // is one. Nothing when it can start.
    static std::optional<std::string>
    StartRefusal(const CommandLine &command, const std::optional<std::string> &missingDisplay);

    // Serves the automation object under serverName when one is given, else
    // refreshes the class's registration (silently). When serving fails,
    // showError gets string 100 and the result is false.
    static bool StartComponentServices(AutomationServer &server, const QString &serverName,
                                       const QString &programPath,
                                       const std::function<void(const QString &)> &showError);

  private:
    // The component services and the main window, until the dialog ends;
    // returns Run's status.
    static int RunMainWindow(const CommandLine &command, bool hasDisplay);
};
