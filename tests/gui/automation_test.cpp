#include "app/kurvex_app.h"
#include "app/kurvex_dlg.h"
#include "platform/automation/automation_server.h"
#include "platform/automation/private_socket_folder.h"

#include "support/environment_variable.h"
#include "support/main_window_helpers.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh socket path in the user's private socket folder, where clients find it.
QString UniqueServerName()
{
    static int count = 0;
    const QString name =
        QStringLiteral("j6_kurvex_test.%1.%2").arg(QCoreApplication::applicationPid()).arg(++count);
    return QFile::decodeName(LocalSocketListener::SocketPath(name));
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

// A name already in use: by a file another user left there, or by a running
// server. Listening fails at once and leaves the name as it was.
TEST(AutomationSocket, ATakenNameFailsAtOnceAndStaysAsItWas)
{
    TempDir dir;
    const QString takenByFile = QString::fromStdString(dir.WriteFile("left", "x"));
    AutomationServer running;
    const QString takenByServer = UniqueServerName();
    ASSERT_TRUE(running.Listen(takenByServer));
    for (const QString &name : {takenByFile, takenByServer}) {
        SCOPED_TRACE(name.toStdString());
        AutomationServer server;
        EXPECT_FALSE(server.Listen(name));
    }
    EXPECT_EQ(ReadAll(takenByFile.toStdString()), "x");
    QLocalSocket client;
    client.connectToServer(takenByServer);
    EXPECT_TRUE(client.waitForConnected(5000));
}

TEST(AutomationSocket, TheSocketFileIsTheUsersOnlyAndGoesWithTheServer)
{
    const QString name = UniqueServerName();
    const QByteArray path = LocalSocketListener::SocketPath(name);
    {
        AutomationServer server;
        ASSERT_TRUE(server.Listen(name));
        struct stat file {
        };
        ASSERT_EQ(::stat(path.constData(), &file), 0);
        EXPECT_TRUE(S_ISSOCK(file.st_mode));
        EXPECT_EQ(file.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(QFile::exists(QFile::decodeName(path)));
}

// A socket whose server was killed before it could remove it: bound, never
// listened on, closed. Connections to it are refused.
void LeaveStaleSocket(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
}

TEST(AutomationSocket, ASocketLeftByAKilledServerIsTakenOver)
{
    const QString name = UniqueServerName();
    LeaveStaleSocket(QFile::encodeName(name));
    QLocalSocket refused;
    refused.connectToServer(name);
    ASSERT_FALSE(refused.waitForConnected(5000));

    AutomationServer server;
    ASSERT_TRUE(server.Listen(name));
    QLocalSocket client;
    client.connectToServer(name);
    EXPECT_TRUE(client.waitForConnected(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.ClientCount() == 1; }, 5000));
}

// The path of the folder OpenPrivateSocketFolder chooses, or "(none)".
std::string ChosenFolder(const std::string &runtime, const std::string &temporary, uid_t user)
{
    const std::optional<PrivateSocketFolder> chosen =
        OpenPrivateSocketFolder(runtime, temporary, user);
    return chosen ? chosen->path : "(none)";
}

// Folders for OpenPrivateSocketFolder: a temporary folder of its own (its
// j6_kurvex-<uid> made or planted there) and a runtime folder.
struct SocketFolderCase {
    const char *name;
    // Sets the folders up in dir; returns the runtime folder to name.
    std::function<std::string(const std::filesystem::path &dir)> arrange;
    bool own;      // the folder is j6_kurvex-<uid> in the temporary folder
    bool runtime;  // the folder is the runtime folder
    bool rootOnly; // needs root to give a file to another user
};

TEST(AutomationSocket, TheFolderIsTheUsersRuntimeFolderOrTheirOwnInTheTemporaryFolder)
{
    namespace fs = std::filesystem;
    const uid_t user = ::geteuid();
    const std::string ownName = "j6_kurvex-" + std::to_string(user);
    const auto folder = [](const fs::path &path, mode_t mode) {
        fs::create_directories(path);
        ::chmod(path.c_str(), mode);
        return path.string();
    };
    const SocketFolderCase cases[] = {
        {"private runtime folder", [&](const fs::path &dir) { return folder(dir / "run", 0700); },
         false, true, false},
        {"runtime folder open to others",
         [&](const fs::path &dir) { return folder(dir / "run", 0755); }, true, false, false},
        {"runtime folder missing", [](const fs::path &dir) { return (dir / "none").string(); },
         true, false, false},
        {"no runtime folder", [](const fs::path &) { return std::string(); }, true, false, false},
        // A private "run" in the working folder, which the test is in.
        {"relative runtime folder",
         [&](const fs::path &dir) {
             folder(dir / "run", 0700);
             return std::string("run");
         },
         true, false, false},
        {"runtime folder of another user",
         [&](const fs::path &dir) {
             const std::string run = folder(dir / "run", 0700);
             EXPECT_EQ(::chown(run.c_str(), 65534, 65534), 0);
             return run;
         },
         true, false, true},
        {"own folder already there",
         [&](const fs::path &dir) {
             folder(dir / "tmp" / ownName, 0700);
             return std::string();
         },
         true, false, false},
        {"own folder open to others",
         [&](const fs::path &dir) {
             folder(dir / "tmp" / ownName, 0755);
             return std::string();
         },
         false, false, false},
        {"own folder a link to a private one",
         [&](const fs::path &dir) {
             folder(dir / "elsewhere", 0700);
             fs::create_directory_symlink(dir / "elsewhere", dir / "tmp" / ownName);
             return std::string();
         },
         false, false, false},
        {"own folder another user's",
         [&](const fs::path &dir) {
             const std::string own = folder(dir / "tmp" / ownName, 0700);
             EXPECT_EQ(::chown(own.c_str(), 65534, 65534), 0);
             return std::string();
         },
         false, false, true},
        {"own folder a file",
         [&](const fs::path &dir) {
             std::ofstream(dir / "tmp" / ownName) << "x";
             return std::string();
         },
         false, false, false},
    };
    const fs::path workingFolder = fs::current_path();
    for (const SocketFolderCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootOnly && user != 0)
            continue;
        TempDir dir;
        fs::create_directory(dir.Path() / "tmp");
        const std::string runtime = c.arrange(dir.Path());
        const std::string temporary = (dir.Path() / "tmp").string();
        fs::current_path(dir.Path());
        const std::string chosen = ChosenFolder(runtime, temporary, user);
        fs::current_path(workingFolder);
        const std::string expected = c.runtime ? runtime
                                     : c.own   ? temporary + "/" + ownName
                                               : "(none)";
        EXPECT_EQ(chosen, expected);
        if (c.own) {
            struct stat made {
            };
            ASSERT_EQ(::lstat(expected.c_str(), &made), 0);
            EXPECT_TRUE(S_ISDIR(made.st_mode));
            EXPECT_EQ(made.st_mode & 07777, 0700u);
        }
    }
}

TEST(AutomationSocket, AFolderMadeUnderATightUmaskIsStillTheUsers)
{
    TempDir dir;
    const mode_t previous = ::umask(0277);
    const std::string chosen = ChosenFolder({}, dir.Path().string(), ::geteuid());
    ::umask(previous);
    struct stat made {
    };
    ASSERT_EQ(::stat(chosen.c_str(), &made), 0) << chosen;
    EXPECT_EQ(made.st_mode & 07777, 0700u);
}

TEST(AutomationSocket, AMissingTemporaryFolderMeansTheSystemOne)
{
    const std::string expected = "/tmp/j6_kurvex-" + std::to_string(::geteuid());
    EXPECT_EQ(ChosenFolder({}, "/nonexistent-j6-folder", ::geteuid()), expected);
    EXPECT_EQ(ChosenFolder({}, {}, ::geteuid()), expected);
}

// The temporary folder may be another user's, who swaps the private folder in
// it for a link to a folder of theirs (a rename exchange, over and over)
// while the program starts: the socket is bound in the folder that was
// checked, or not at all, never in theirs.
TEST(AutomationSocket, AFolderSwappedForALinkNeverGetsTheSocket)
{
    namespace fs = std::filesystem;
    constexpr int Starts = 3000;
    TempDir dir;
    const fs::path temporary = dir.Path() / "tmp";
    const fs::path theirs = dir.Path() / "theirs";
    fs::create_directory(temporary);
    fs::create_directory(theirs);
    const fs::path own = temporary / ("j6_kurvex-" + std::to_string(::geteuid()));
    ASSERT_EQ(ChosenFolder({}, temporary.string(), ::geteuid()), own.string());
    const fs::path swap = temporary / "swap";
    fs::create_directory_symlink(theirs, swap);
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", nullptr);
    const EnvironmentVariable temporaryFolder("TMPDIR", temporary.c_str());
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        while (!done)
            ::renameat2(AT_FDCWD, own.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
    });
    int served = 0;
    for (int start = 0; start < Starts && fs::is_empty(theirs); ++start) {
        LocalSocketListener listener;
        served += listener.Listen(QStringLiteral("j6_kurvex_test")) ? 1 : 0;
    }
    done = true;
    swapper.join();
    EXPECT_TRUE(fs::is_empty(theirs)) << "a socket was bound in the other user's folder";
    EXPECT_GT(served, 0);
}

// Sockets that programs killed before they could remove them left in the
// private folder go at the next start: those of processes that have ended
// and take no connection. A socket of a running process (one just starting
// may not listen yet), one that takes connections and a file that is no
// socket stay.
TEST(AutomationSocket, AStartRemovesTheSocketsOfProgramsThatEnded)
{
    TempDir dir;
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", dir.Path().c_str());
    std::vector<qint64> ended;
    for (int i = 0; i < 3; ++i) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        ended.push_back(child);
    }
    const auto path = [&](qint64 processId) {
        return LocalSocketListener::SocketPath(AutomationServer::ServerName(processId));
    };
    LeaveStaleSocket(path(ended[0]));
    LeaveStaleSocket(path(1));
    std::ofstream(path(ended[1]).toStdString()) << "x";
    AutomationServer live;
    ASSERT_TRUE(live.Listen(AutomationServer::ServerName(ended[2])));
    AutomationServer server;
    ASSERT_TRUE(server.Listen(AutomationServer::ServerName(QCoreApplication::applicationPid())));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(path(ended[0]))));
    for (const qint64 kept : {qint64{1}, ended[1], ended[2]})
        EXPECT_TRUE(QFile::exists(QFile::decodeName(path(kept)))) << kept;
}

// Resident memory of this process in bytes.
long long ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

// A server under a fresh name, and a client connected to it (possibly still
// waiting in the listen queue).
struct ServedClient : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(server.Listen(name));
        client.connectToServer(name);
        ASSERT_TRUE(client.waitForConnected(5000));
    }

    AutomationServer server;
    const QString name = UniqueServerName();
    QLocalSocket client;
};

TEST_F(ServedClient, WhatItSendsDoesNotPileUp)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.ClientCount() == 1; }, 5000));

    constexpr long long kSent = 256LL << 20;
    const QByteArray chunk(1 << 20, 'x');
    const long long before = ResidentBytes();
    for (long long sent = 0; sent < kSent; sent += chunk.size()) {
        client.write(chunk);
        while (client.bytesToWrite() > 0 && client.state() == QLocalSocket::ConnectedState)
            QCoreApplication::processEvents();
    }
    ASSERT_EQ(client.state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(server.ClientCount(), 1); // still held
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory resident";
#endif
    EXPECT_LT(ResidentBytes() - before, 32LL << 20);
}

// Fills this process's descriptor table up to a lowered limit, and gives it
// back on destruction.
class DescriptorsExhausted
{
  public:
    DescriptorsExhausted()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved);
        rlimit lowered = saved;
        lowered.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 512);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            held.push_back(fd);
    }
    ~DescriptorsExhausted()
    {
        for (int fd : held)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved);
    }

  private:
    rlimit saved{};
    std::vector<int> held;
};

TEST_F(ServedClient, RunningOutOfDescriptorsPausesAcceptingUntilSomeAreFree)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own checks open files, and this test takes every "
                    "descriptor away";
#endif
    {
        const DescriptorsExhausted exhausted;
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.Listener().IsPaused(); }, 5000));
        EXPECT_EQ(server.ClientCount(), 0);
        EXPECT_TRUE(server.Listener().IsListening());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.ClientCount() == 1; }, 5000));
    EXPECT_FALSE(server.Listener().IsPaused());
}

// Another user's process that gets past the permissions of the socket file
// and its folder (here because the test serves in an open folder and opens the
// file) is still turned away.
TEST(AutomationSocket, AnotherUsersClientIsTurnedAway)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    TempDir dir;
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    AutomationServer server;
    const QString name = QString::fromStdString((dir.Path() / "socket").string());
    ASSERT_TRUE(server.Listen(name));
    const QByteArray path = LocalSocketListener::SocketPath(name);
    ASSERT_EQ(::chmod(path.constData(), 0777), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    // The child only makes calls that are safe after fork: it connects as
    // "nobody" and waits for the server to close the connection (status 0).
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            ::_exit(2);
        ::alarm(10);
        char byte;
        ::_exit(::read(fd, &byte, 1) == 0 ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 15000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(server.ClientCount(), 0);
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
