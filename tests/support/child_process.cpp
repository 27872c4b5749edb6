/*
 * Runs a program through posix_spawn and gathers its exit status and output. The changed
 * environment, the argument array and the redirections are prepared first; the parent then waits
 * for the child to end and only afterwards reads the two output files. They lie in a temporary
 * folder that goes when the function returns, so their text is copied into the result before that.
 */
#include "support/child_process.h"

#include "support/temp_dir.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Entries named in changes are left out and those with a value appended, so no changed name
// appears twice: A=1 and B=2 with A set to nothing leave B=2.
std::vector<std::string>
ChangedEnvironment(const std::map<std::string, std::optional<std::string>> &changes)
{
    std::vector<std::string> entries;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        if (changes.count(text.substr(0, text.find('='))) == 0)
            entries.push_back(text);
    }
    for (const auto &[name, value] : changes) {
        if (value)
            entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers refer into texts, which must stay alive and unchanged while they are used. The
// closing null marks the end of the array for posix_spawn.
std::vector<char *> Pointers(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (std::string &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string ReadAll(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

ChildProcessResult
RunChildProcess(const std::vector<std::string> &arguments,
                const std::map<std::string, std::optional<std::string>> &environment,
                const std::string &workingDirectory)
{
    // Files rather than pipes: nothing can block on a full pipe.
    TempDir captured;
    const std::string out = (captured.Path() / "stdout").string();
    const std::string err = (captured.Path() / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = ChangedEnvironment(environment);
    pid_t child = 0;
    // Both pointer arrays are temporaries that last until this call has returned.
    const int spawned =
        posix_spawn(&child, arguments.at(0).c_str(), &actions, nullptr,
                    Pointers(argumentTexts).data(), Pointers(environmentTexts).data());
    posix_spawn_file_actions_destroy(&actions);
    ChildProcessResult result;
    int status = 0;
    // posix_spawn returns an error number instead of setting errno; the result then keeps its exit
    // status of -1 and empty texts.
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.standardOutput = ReadAll(out);
    result.standardError = ReadAll(err);
    return result;
}
