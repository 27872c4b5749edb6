#include "app/command_line.h"
#include "app/windowless_run.h"
#include "platform/display_platform.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

// The program file's own path, as the window program finds it too.
std::string ProgramPath()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    return length > 0 && static_cast<std::size_t>(length) < sizeof path
               ? std::string(path, static_cast<std::size_t>(length))
               : std::string();
}

// The window program lies beside the program file in a module of its own,
// loaded only for a run that needs the window system: loading that system's
// libraries takes longer than a whole run without them.
int RunWindowProgram(int argc, char **argv, const std::string &programPath)
{
    const std::string module =
        programPath.substr(0, programPath.rfind('/') + 1) + "j6_kurvex_window.so";
    void *loaded = ::dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto run =
        loaded ? reinterpret_cast<int (*)(int, char **)>(::dlsym(loaded, "J6KurvexWindowProgram"))
               : nullptr;
    if (run == nullptr) {
        PrintProblem(std::string("cannot load the window program: ") + ::dlerror());
        return 2;
    }
    return run(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string programPath = ProgramPath();
    const CommandLine command = ParseCommandLine(argc, argv);
    if (RunsWithoutWindowSystem(command, DisplayEnvironment::Current(argc, argv), argc, argv))
        return RunWithoutWindowSystem(command, programPath);
    return RunWindowProgram(argc, argv, programPath);
}
