/*
 * Makes users of the machine through useradd and runs work under their ids. The constructor stops
 * at the first failure and leaves the reason in whyNot, while the destructor removes whichever
 * users were recorded. RunAsUser forks, gives up the parent's rights in the child and brings the
 * text back through a pipe, so changes the work makes to memory stay in the child.
 */
#include "support/test_users.h"

#include "support/child_process.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

constexpr const char *UserAdd = "/usr/sbin/useradd";
constexpr const char *UserDel = "/usr/sbin/userdel";
// useradd waits for no lock: another test that adds a user meanwhile makes it
// fail with "cannot lock /etc/passwd", and a retry a moment later succeeds.
constexpr int Attempts = 50;
constexpr auto RetryDelay = std::chrono::milliseconds(100);

bool RunWithRetries(const std::vector<std::string> &command, std::string &error)
{
    // A command that keeps failing costs 50 pauses of 100 ms, about 5 seconds besides its runs;
    // error holds the last attempt's message.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const ChildProcessResult result = RunChildProcess(command);
        if (result.exitStatus == 0)
            return true;
        error = result.standardError;
        std::this_thread::sleep_for(RetryDelay);
    }
    return false;
}

} // namespace

TestUsers::TestUsers(int count)
{
    if (::geteuid() != 0) {
        whyNot = "making users for the test needs root";
        return;
    }
    if (::access(UserAdd, X_OK) != 0) {
        whyNot = std::string("no ") + UserAdd + " to make users for the test";
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The process id keeps test processes running side by side apart: process 4321 makes
        // j6t4321u0, j6t4321u1 and so on.
        const std::string name = "j6t" + std::to_string(::getpid()) + "u" + std::to_string(i);
        std::string error;
        if (!RunWithRetries(
                {UserAdd, "--no-create-home", "--user-group", "--shell", "/usr/sbin/nologin", name},
                error)) {
            whyNot = "useradd " + name + " failed: " + error;
            return;
        }
        const struct passwd *entry = ::getpwnam(name.c_str());
        // Recorded even when the lookup fails, so that the destructor still runs userdel for the
        // name. The ids of 0 are then only fillers, and whyNot makes Made() false.
        users.push_back({name, entry ? entry->pw_uid : 0, entry ? entry->pw_gid : 0});
        if (entry == nullptr) {
            whyNot = "useradd made no user " + name;
            return;
        }
    }
}

TestUsers::~TestUsers()
{
    for (const TestUser &user : users) {
        std::string ignored;
        RunWithRetries({UserDel, user.name}, ignored);
    }
}

std::string RunAsUser(const TestUser &user, const std::function<std::string()> &work)
{
    int resultPipe[2];
    if (::pipe(resultPipe) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(resultPipe[0]);
        // The order matters: after setuid the process would no longer have the right to change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
            ::_exit(3);
        const std::string result = work();
        [[maybe_unused]] const ssize_t sent = ::write(resultPipe[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(resultPipe[1]);
    std::string result;
    char buffer[256];
    // Reads until the child's end of the pipe closes, and before waitpid: a child with more text
    // than the pipe holds would otherwise block while the parent waits for it.
    for (ssize_t count; (count = ::read(resultPipe[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(count));
    ::close(resultPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return "cannot become " + user.name;
    return result;
}
