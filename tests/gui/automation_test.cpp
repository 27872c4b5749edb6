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

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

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

QString RegistrationText(const QString &folder)
{
    QFile file(folder + QStringLiteral("/J6_Kurvex.Application.reg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(Automation, RegistrationIsRewrittenOnlyWhenItChanges)
{
    TempDir dir;
    const QString folder = QString::fromStdString((dir.Path() / "j6_kurvex").string());
    const std::filesystem::path file = dir.Path() / "j6_kurvex" / "J6_Kurvex.Application.reg";
    ASSERT_TRUE(RefreshAutomationRegistration(QStringLiteral("/opt/a"), folder));
    const auto first = std::filesystem::last_write_time(file);
    std::filesystem::last_write_time(file, first - std::chrono::hours(1));
    ASSERT_TRUE(RefreshAutomationRegistration(QStringLiteral("/opt/a"), folder));
    EXPECT_EQ(std::filesystem::last_write_time(file), first - std::chrono::hours(1));
    ASSERT_TRUE(RefreshAutomationRegistration(QStringLiteral("/opt/b"), folder));
    EXPECT_TRUE(RegistrationText(folder).contains(QStringLiteral("Server=/opt/b\n")));
}

// A link planted at the file or at its folder would redirect the write to any
// file the user can write; one further up is the user's own set-up.
TEST(Automation, RegistrationRefusesALinkAtTheFileOrItsFolder)
{
    namespace fs = std::filesystem;
    struct Case {
        const char *name;
        const char *link;
        const char *target;
        const char *folder;
        bool written;
    };
    const Case cases[] = {
        {"a link at the file", "data/j6_kurvex/J6_Kurvex.Application.reg", "../../victim",
         "data/j6_kurvex", false},
        {"a link at the folder", "data/j6_kurvex", "../other", "data/j6_kurvex", false},
        {"a link above the folder", "home", "data", "home/j6_kurvex", true},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        fs::create_directories(dir.Path() / "data" / "j6_kurvex");
        fs::create_directory(dir.Path() / "other");
        dir.WriteFile("victim", "keep");
        fs::remove(dir.Path() / test.link);
        fs::create_symlink(test.target, dir.Path() / test.link);
        const QString folder = QString::fromStdString((dir.Path() / test.folder).string());
        EXPECT_EQ(RefreshAutomationRegistration(QStringLiteral("/opt/j6"), folder), test.written);
        EXPECT_EQ(RegistrationText(QString::fromStdString((dir.Path() / "data/j6_kurvex").string()))
                      .contains(QStringLiteral("Server=/opt/j6\n")),
                  test.written);
        EXPECT_EQ(fs::read_symlink(dir.Path() / test.link), test.target);
        EXPECT_TRUE(fs::is_empty(dir.Path() / "other"));
        std::ifstream victim(dir.Path() / "victim");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
    }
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
