#include "app/kurvex_app.h"
#include "app/kurvex_dlg.h"
#include "platform/automation/automation_registration.h"
#include "platform/automation/automation_server.h"

#include "support/main_window_helpers.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString UniqueServerName()
{
    static int count = 0;
    return QStringLiteral("j6_kurvex_test.%1.%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++count);
}

TEST(Automation, AClientKeepsTheWindowAliveUntilItLetsGo)
{
    AutomationServer server;
    const QString name = UniqueServerName();
    ASSERT_TRUE(server.Listen(name));
    FakeSaveFileDialog saveDialog;
    CJ6_KurvexDlg window({QStringLiteral(J6_KURVEX_PROGRAM), {}, &saveDialog, true, &server});
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();

    QLocalSocket client;
    client.connectToServer(name);
    ASSERT_TRUE(client.waitForConnected(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.ClientCount() == 1; }, 5000));

    window.reject(); // "Close program" while held: only hides
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(finished.count(), 0);

    client.disconnectFromServer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 5000));
}

TEST(Automation, WithoutAClientCloseEndsTheDialog)
{
    AutomationServer server;
    ASSERT_TRUE(server.Listen(UniqueServerName()));
    FakeSaveFileDialog saveDialog;
    CJ6_KurvexDlg window({QStringLiteral(J6_KURVEX_PROGRAM), {}, &saveDialog, true, &server});
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    window.reject();
    EXPECT_EQ(finished.count(), 1);
}

TEST(Automation, FailingComponentServicesShowString100)
{
    // A socket in a folder that does not exist cannot be served.
    const QString name = QStringLiteral("/nonexistent-j6-folder/j6_kurvex");
    AutomationServer server;
    QString shown;
    EXPECT_FALSE(CJ6_KurvexApp::StartComponentServices(server, name, QString(),
                                                       [&](const QString &text) { shown = text; }));
    EXPECT_EQ(shown, CJ6_KurvexApp::ComponentServicesError);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Fehler bei der OLE-Initialisierung.")));
}

TEST(Automation, RecognisesTheStartFlags)
{
    for (const char *flag : {"-Embedding", "/embedding", "-AUTOMATION", "/Automation"})
        EXPECT_TRUE(CJ6_KurvexApp::IsAutomationFlag(QString::fromLatin1(flag))) << flag;
    for (const char *other : {"Embedding", "--Embedding", "-Embed", "p.ini", "-"})
        EXPECT_FALSE(CJ6_KurvexApp::IsAutomationFlag(QString::fromLatin1(other))) << other;
}

TEST(Automation, RegistrationNamesTheClassAndTheServer)
{
    TempDir dir;
    const QString folder = QString::fromStdString((dir.Path() / "data" / "j6_kurvex").string());
    ASSERT_TRUE(RefreshAutomationRegistration(QStringLiteral("/opt/j6/j6_kurvex"), folder));
    QFile file(folder + QStringLiteral("/J6_Kurvex.Application.reg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("ProgId=J6_Kurvex.Application\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Server=/opt/j6/j6_kurvex\n")));
    EXPECT_FALSE(RefreshAutomationRegistration(QStringLiteral("x"), QString()));
}

TEST(ProgramOptions, HelpAndVersionAnswerOnStandardOutput)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const auto &[option, expected] :
         {std::pair{"--help", "usage: j6_kurvex"}, std::pair{"--version", "j6_kurvex 1.2.0.2\n"}}) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(J6_KURVEX_PROGRAM), {QString::fromLatin1(option)});
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(program.readAllStandardOutput().startsWith(expected)) << option;
    }
}

} // namespace
