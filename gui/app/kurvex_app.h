#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class AutomationServer;

// The application: prepares the platform, starts the component services,
// runs the main window and gives the program's exit status.
class CJ6_KurvexApp
{
  public:
    // String 100: the component services could not be started.
    static const QString ComponentServicesError;

    // Returns 0 for an interactive run, else the unattended run's status:
    // 0 calculated and exported, 1 exported without a profile, 2 not exported.
    int Run(int argc, char **argv);

    // "-Embedding" or "-Automation", in any case, after "-" or "/": started
    // by the component services for an automation client.
    static bool IsAutomationFlag(const QString &argument);

    // Serves the automation object under serverName when one is given, else
    // refreshes the class's registration (silently). When serving fails,
    // showError gets string 100 and the result is false.
    static bool StartComponentServices(AutomationServer &server, const QString &serverName,
                                       const QString &programPath,
                                       const std::function<void(const QString &)> &showError);

  private:
    // An unattended run needs no display: without one it draws off screen.
    static void ChooseHeadlessPlatform(bool unattended);
};
