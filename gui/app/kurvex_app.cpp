#include "app/kurvex_app.h"

#include "app/chart_option.h"
#include "app/kurvex_dlg.h"
#include "app/open_option.h"
#include "platform/automation/automation_registration.h"
#include "platform/automation/automation_server.h"
#include "platform/open_file_dialog.h"
#include "platform/save_file_dialog.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstring>

const QString CJ6_KurvexApp::ComponentServicesError = QStringLiteral(
    "Fehler bei der OLE-Initialisierung. \u00DCberpr\u00FCfen Sie, ob die OLE-Bibliotheken in der "
    "richtigen Version vorliegen.");

namespace {

const char *const kUsage =
    "usage: j6_kurvex [--chart image-file] [parameter-file [export-file]]\n"
    "       j6_kurvex --open parameter-file\n"
    "\n"
    "Without arguments the main window opens. With a parameter file the program\n"
    "calculates the mode the file names, writes the CSV export to export-file\n"
    "(asking for it when none is given) and ends; without a display it draws off\n"
    "screen. Exit status: 0 calculated and exported, 1 exported without a profile,\n"
    "2 nothing exported, or the chart not written.\n"
    "\n"
    "  --chart image-file  also write the chart, 1200 x 700 pixels, as PNG or SVG\n"
    "                      (by the name's suffix); empty when the calculation fails\n"
    "  --open              open the window with the table of the parameter file, not\n"
    "                      calculated\n"
    "  --help              show this text\n"
    "  --version           show the program's version\n";

bool Asks(int argc, char **argv, const char *option)
{
    return argc == 2 && std::strcmp(argv[1], option) == 0;
}

} // namespace

int CJ6_KurvexApp::Run(int argc, char **argv)
{
    if (Asks(argc, argv, "--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (Asks(argc, argv, "--version")) {
        std::printf("j6_kurvex %s\n", J6_VERSION);
        return 0;
    }
    // "--open" fills a window for the user: like a plain start it needs a display.
    ChooseHeadlessPlatform(argc > 1 && std::strcmp(argv[1], "--open") != 0);
    QApplication application(argc, argv);
    QStringList arguments;
    bool automated = false;
    for (const QString &argument : QApplication::arguments().mid(1)) {
        if (IsAutomationFlag(argument))
            automated = true;
        else
            arguments << argument;
    }
    const std::optional<ChartOption> chart = TakeChartOption(arguments);
    if (chart && !chart->error.isEmpty()) {
        std::fprintf(stderr, "j6_kurvex: %s\n", chart->error.toLocal8Bit().constData());
        return CJ6_KurvexDlg::NotExported;
    }
    const std::optional<OpenOption> open = TakeOpenOption(arguments);
    if (open && !open->error.isEmpty()) {
        std::fprintf(stderr, "j6_kurvex: %s\n", open->error.toLocal8Bit().constData());
        return CJ6_KurvexDlg::NotExported;
    }
    AutomationServer automation;
    const QString serverName =
        automated ? AutomationServer::ServerName(QApplication::applicationPid()) : QString();
    if (!StartComponentServices(
            automation, serverName, QApplication::applicationFilePath(),
            [](const QString &text) { QMessageBox::critical(nullptr, QString(), text); }))
        return 1;

    QtSaveFileDialog saveFileDialog;
    QtOpenFileDialog openFileDialog;
    const QString platform = QGuiApplication::platformName();
    CJ6_KurvexDlg::Options options{QApplication::applicationFilePath(),
                                   arguments,
                                   &saveFileDialog,
                                   platform != QStringLiteral("offscreen") &&
                                       platform != QStringLiteral("minimal"),
                                   automated ? &automation : nullptr,
                                   &openFileDialog,
                                   open ? open->path : QString(),
                                   chart ? chart->imagePath : QString()};
    CJ6_KurvexDlg dialog(options);
    // The program ends with the main window's dialog, not with its last visible
    // window: an unattended run hides the window and goes on, and so does a
    // window an automation client holds. (A dialog's own modal loop would end
    // when the window hides.)
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&dialog, &QDialog::finished, &application, &QApplication::quit);
    dialog.show();
    application.exec();
    const CJ6_KurvexDlg::RunStatus status = dialog.UnattendedStatus();
    return status == CJ6_KurvexDlg::Interactive ? 0 : status;
}

bool CJ6_KurvexApp::IsAutomationFlag(const QString &argument)
{
    if (argument.size() < 2 ||
        (argument.front() != QLatin1Char('-') && argument.front() != QLatin1Char('/')))
        return false;
    const QString name = argument.mid(1);
    return name.compare(QStringLiteral("Embedding"), Qt::CaseInsensitive) == 0 ||
           name.compare(QStringLiteral("Automation"), Qt::CaseInsensitive) == 0;
}

bool CJ6_KurvexApp::StartComponentServices(AutomationServer &server, const QString &serverName,
                                           const QString &programPath,
                                           const std::function<void(const QString &)> &showError)
{
    if (serverName.isEmpty()) {
        RefreshAutomationRegistration(programPath, AutomationRegistrationFolder());
        return true;
    }
    if (server.Listen(serverName))
        return true;
    showError(ComponentServicesError);
    return false;
}

void CJ6_KurvexApp::ChooseHeadlessPlatform(bool unattended)
{
    const bool hasDisplay =
        qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (unattended && !hasDisplay && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
