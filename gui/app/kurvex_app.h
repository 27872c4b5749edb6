#pragma once

// The application: prepares the platform, runs the main window as a modal
// dialog and gives the program's exit status.
class CJ6_KurvexApp
{
public:
    // Returns 0 for an interactive run, else the unattended run's status:
    // 0 calculated and exported, 1 exported without a profile, 2 not exported.
    int Run(int argc, char **argv);

private:
    // An unattended run needs no display: without one it draws off screen.
    static void ChooseHeadlessPlatform(int argc);
};
