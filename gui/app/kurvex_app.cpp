/*
 * Takes the program from the raw command line to its exit status. Run answers --help and
 * --version, chooses the Qt platform, builds the QApplication and lets StartRefusal judge the
 * start before RunMainWindow takes over. RunMainWindow starts the component services, fills the
 * dialog's options and runs the event loop until the dialog finishes or a signal ends it. Whether
 * there is a display is settled once, in Run, and decides if an error goes to a message box or to
 * standard error.
 */
#include "app/kurvex_app.h"

#include "app/command_line.h"
#include "app/kurvex_dlg.h"
#include "diagram/chart_image_file.h"
#include "platform/automation/automation_server.h"
#include "platform/display_platform.h"
#include "platform/open_file_dialog.h"
#include "platform/qt_message_filter.h"
#include "platform/save_file_dialog.h"
#include "platform/termination_signals.h"
#include "run/automation_registration.h"
#include "text/message_text.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <cstdio>

const QString CJ6_KurvexApp::ComponentServicesError = QStringLiteral(
    "Fehler bei der OLE-Initialisierung. \u00DCberpr\u00FCfen Sie, ob die OLE-Bibliotheken in der "
    "richtigen Version vorliegen.");

// The reason given when UnreachableDisplay has none of its own.
const char *const CJ6_KurvexApp::NoDisplayError =
    "no display: set DISPLAY, or give a parameter file and an export file for the unattended run";

namespace {

// Written by hand: a change to ParseCommandLine's options or to the exit statuses has to be
// repeated here.
const char *const kUsage =
    "usage: j6_kurvex [--chart image-file] [parameter-file [export-file]]\n"
    "       j6_kurvex --open [parameter-file]\n"
    "       j6_kurvex -Embedding | -Automation\n"
    "\n"
    "Without arguments the main window opens; it needs a display. With a parameter\n"
    "file the program calculates the mode the file names, writes the CSV export to\n"
    "export-file (asking for it when none is given) and ends; without a display, or\n"
    "when the one DISPLAY or WAYLAND_DISPLAY names cannot be opened, it draws off\n"
    "screen. A parameter file that is no readable regular file (or is larger than\n"
    "16 MiB) opens the window as without one; without a display the program says\n"
    "why and ends.\n"
    "The parameter file, the export file and the chart image must be three\n"
    "different files (links too), otherwise nothing is run.\n"
    "Numbers in the export use the decimal separator of the locale (LC_ALL,\n"
    "LC_NUMERIC, LANG) as the C library has it: '.', ',' or U+00B7; a locale with\n"
    "any other gets '.' and a notice.\n"
    "-Embedding and -Automation serve the automation object J6_Kurvex.Application.\n"
    "File names in messages that hold control characters or bytes that are not\n"
    "UTF-8 are quoted as shell words ('a'$'\\n''b').\n"
    "\n"
    "Without a display (or with QT_QPA_PLATFORM=offscreen) a run of nothing but\n"
    "the files does without the window system; every other start loads the\n"
    "windows from j6_kurvex_window.so beside the program file.\n"
    "\n"
    "Exit status: 0 calculated and exported (or the window closed), 1 exported,\n"
    "but the calculation failed or the file names no mode (the export carries the\n"
    "error), or the automation socket could not be served, 2 nothing exported, the\n"
    "command line cannot start, the window has no display or its module cannot be\n"
    "loaded, 130 and 143 ended by SIGINT and SIGTERM.\n"
    "\n"
    "  --chart image-file  with a parameter file: also write the chart, 1200 x 700\n"
    "                      pixels, as PNG or SVG by the name's suffix; the empty\n"
    "                      chart when the calculation fails; status 2 when it\n"
    "                      cannot be written\n"
    "  --open              open the window with the table of the parameter file,\n"
    "                      not calculated; alone, the empty window. Saving then\n"
    "                      changes only the table's values and CalcMode in the\n"
    "                      file, keeping the rest of it\n"
    "  --help              show this text\n"
    "  --version           show the program's version\n"
    "  --                  end of options: a file name may start with \"--\"\n"
    "\n"
    "Environment: J6_KURVEX_QT_MESSAGES=1 lets Qt's own messages through to\n"
    "standard error, for debugging; otherwise it carries only the program's words.\n";

} // namespace

int CJ6_KurvexApp::Run(int argc, char **argv)
{
    // Comes before the QApplication, so that messages from starting the platform pass through the
    // filter too.
    FilterQtMessages();
    // Answered before the platform starts, so that they work without a display.
    const CommandLine asked = ParseCommandLine(argc, argv);
    // An error in this first reading is left alone: argv still holds Qt's own options, and help or
    // version is answered even beside a wrong argument.
    if (asked.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (asked.version) {
        std::printf("j6_kurvex %s\n", J6_VERSION);
        return 0;
    }
    // Read while argv and QT_QPA_PLATFORM are still as the user gave them; the next two lines
    // change both.
    const DisplayEnvironment display = DisplayEnvironment::Current(argc, argv);
    RemovePlatformArguments(argc, argv);
    // Qt reads this variable while the QApplication is built, so it has to be set before that.
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(PlatformPluginsToTry(display)));
    // QApplication keeps referring to argc and argv; both are parameters of this function and
    // outlive it.
    QApplication application(argc, argv);
    // Qt has taken its own options (-platform, -style, ...) out of argv.
    const CommandLine command = ParseCommandLine(argc, argv);
    // Judged by the platform Qt really loaded, not by the environment, since a display that is
    // named there may still fail to open.
    const bool hasDisplay = !IsHeadlessPlatform(QGuiApplication::platformName().toStdString());
    const std::optional<std::string> missingDisplay =
        hasDisplay ? std::nullopt
                   : std::optional(UnreachableDisplay(display).value_or(NoDisplayError));
    // Every refusal ends with the status for "nothing exported", before a socket or a window
    // exists.
    if (const std::optional<std::string> refusal = StartRefusal(command, missingDisplay)) {
        PrintProblem(*refusal);
        return CJ6_KurvexDlg::NotExported;
    }
    // In place before the automation socket exists and until it is gone:
    // SIGTERM and SIGINT end the loop, and the destructors remove the socket.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &application,
                     [] { QCoreApplication::exit(); });
    const int status = RunMainWindow(command, hasDisplay);
    // A signal outweighs the dialog's own status: SIGINT, number 2, gives 130 and SIGTERM, number
    // 15, gives 143.
    return terminationSignals.Received() != 0 ? 128 + terminationSignals.Received() : status;
}

int CJ6_KurvexApp::RunMainWindow(const CommandLine &command, bool hasDisplay)
{
    // Declared before the dialog, which gets a pointer to it, and therefore destroyed after it;
    // the same holds for the two file dialogs below.
    AutomationServer automation;
    // An empty name tells StartComponentServices that no automation object is to be served.
    const QString serverName = command.automation
                                   ? AutomationServer::ServerName(QApplication::applicationPid())
                                   : QString();
    // Without a display a message box would wait unseen for ever.
    const auto showError = [hasDisplay](const QString &text) {
        if (hasDisplay)
            QMessageBox::critical(nullptr, QString(), text);
        else
            PrintProblem(text.toLocal8Bit().toStdString());
    };
    if (!StartComponentServices(automation, serverName, QApplication::applicationFilePath(),
                                showError))
        return 1;

    QtSaveFileDialog saveFileDialog;
    QtOpenFileDialog openFileDialog;
    // The values go in by position, so their order must follow the members of Options. An option
    // that was not given becomes an empty QString.
    CJ6_KurvexDlg::Options options{
        QApplication::applicationFilePath(),
        command.files,
        &saveFileDialog,
        hasDisplay,
        command.automation ? &automation : nullptr,
        &openFileDialog,
        command.openFile ? QFile::decodeName(command.openFile->c_str()) : QString(),
        command.chartFile ? QFile::decodeName(command.chartFile->c_str()) : QString()};
    // The constructor may already queue an unattended run; its timers fire once exec() runs below.
    CJ6_KurvexDlg dialog(options);
    // The program ends with the main window's dialog, not with its last visible
    // window: an unattended run hides the window and goes on, and so does a
    // window an automation client holds. (A dialog's own modal loop would end
    // when the window hides.)
    QApplication::setQuitOnLastWindowClosed(false);
    // With the automatic quit switched off, this connection is what ends the loop when the dialog
    // is done.
    QObject::connect(&dialog, &QDialog::finished, qApp, &QApplication::quit);
    dialog.show();
    QApplication::exec();
    const CJ6_KurvexDlg::RunStatus status = dialog.UnattendedStatus();
    // Interactive is a marker for "no unattended run took place" and leaves the program as 0.
    return status == CJ6_KurvexDlg::Interactive ? 0 : status;
}

std::optional<std::string>
CJ6_KurvexApp::StartRefusal(const CommandLine &command,
                            const std::optional<std::string> &missingDisplay)
{
    // A usage error comes first: it holds with or without a display.
    if (!command.error.empty())
        return command.error + " (see j6_kurvex --help)";
    // --open, like a plain start, only fills a window for the user.
    const bool onlyAWindow =
        command.openWindow || (!command.HasParameterFile() && !command.automation);
    // A run with a parameter file, or one for an automation client, goes on without a display,
    // because neither needs a user at the window.
    if (missingDisplay && onlyAWindow)
        return missingDisplay;
    // Tested before anything is calculated, so that a wrong suffix does not first cost a run and
    // an export.
    if (command.chartFile && !ChartImageFormatOf(QFile::decodeName(command.chartFile->c_str())))
        return QuotedName(*command.chartFile) + ": the name ends in neither .png nor .svg";
    return std::nullopt;
}

bool CJ6_KurvexApp::StartComponentServices(AutomationServer &server, const QString &serverName,
                                           const QString &programPath,
                                           const std::function<void(const QString &)> &showError)
{
    if (serverName.isEmpty()) {
        // No result is looked at here: the program starts whether or not the registration could be
        // refreshed.
        RefreshAutomationRegistration(QFile::encodeName(programPath).toStdString(),
                                      AutomationRegistrationFolder());
        return true;
    }
    if (server.Listen(serverName))
        return true;
    // showError decides between message box and standard error; this function needs no knowledge
    // of the display.
    showError(ComponentServicesError);
    return false;
}
