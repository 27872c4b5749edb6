#include "app/kurvex_app.h"

#include "app/kurvex_dlg.h"
#include "platform/save_file_dialog.h"

#include <QApplication>

int CJ6_KurvexApp::Run(int argc, char **argv)
{
    ChooseHeadlessPlatform(argc);
    QApplication application(argc, argv);
    QtSaveFileDialog saveFileDialog;
    const QString platform = QGuiApplication::platformName();
    CJ6_KurvexDlg::Options options{QApplication::applicationFilePath(),
                                   QApplication::arguments().mid(1), &saveFileDialog,
                                   platform != QStringLiteral("offscreen") &&
                                       platform != QStringLiteral("minimal")};
    CJ6_KurvexDlg dialog(options);
    // The program ends with the main window's dialog, not with its last visible
    // window: an unattended run hides the window and goes on. (A dialog's own
    // modal loop would end when the window hides.)
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&dialog, &QDialog::finished, &application, &QApplication::quit);
    dialog.show();
    application.exec();
    const CJ6_KurvexDlg::RunStatus status = dialog.UnattendedStatus();
    return status == CJ6_KurvexDlg::Interactive ? 0 : status;
}

void CJ6_KurvexApp::ChooseHeadlessPlatform(int argc)
{
    const bool hasDisplay = qEnvironmentVariableIsSet("DISPLAY") ||
                            qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (argc > 1 && !hasDisplay && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
