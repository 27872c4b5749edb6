// j6_kurvex.exe: the unattended run and the command line of the program on
// Windows, whose window is the page j6_kurvex.html.
#include "app/command_line.h"
#include "console_streams.h"
#include "held_console_interrupts.h"
#include "page_start.h"
#include "run/unattended_run.h"
#include "text/locale_decimal_separator.h"
#include "utf8_arguments.h"

#include <cstdio>

namespace {

// The options and exit statuses told here must change together with wmain, Unavailable and
// InterruptedStatus. Doubled backslashes print as one, so the quoting example reads 'a'$'\n''b' on
// the console.
const char *const kUsage =
    "usage: j6_kurvex [parameter-file [export-file]]\n"
    "       j6_kurvex --open [parameter-file]\n"
    "\n"
    "With a parameter file and an export file the program calculates the mode the\n"
    "file names, writes the CSV export to export-file and ends. Without arguments,\n"
    "or with --open, it opens the program's window, which on Windows is the page\n"
    "j6_kurvex.html beside the program, in the default browser; a parameter file\n"
    "is opened there with \"Open parameter file\" (a page cannot be handed one).\n"
    "The parameter file and the export file must be two different files (links\n"
    "too), otherwise nothing is run. An export file that is read-only, or that\n"
    "another program holds open (a spreadsheet), is left as it is.\n"
    "Numbers in the export use the decimal symbol of the user's regional\n"
    "settings: '.', ',' or U+00B7; any other gets '.' and a notice.\n"
    "File names in messages that hold control characters are quoted as shell\n"
    "words ('a'$'\\n''b').\n"
    "\n"
    "Not on Windows: the automation object J6_Kurvex.Application (-Embedding,\n"
    "-Automation) and its registration file, and --chart (the page saves the\n"
    "chart as PNG and SVG).\n"
    "\n"
    "Exit status: 0 calculated and exported (or the page opened), 1 exported\n"
    "without a profile, 2 nothing exported, the command line cannot start or the\n"
    "page cannot be opened, 130 Ctrl+C pressed (once the file has run).\n"
    "\n"
    "  --open              open the page; with a parameter file, say how to open\n"
    "                      it there\n"
    "  --help              show this text\n"
    "  --version           show the program's version\n"
    "  --                  end of options: a file name may start with \"--\"\n";

// What the command line asks for that the program on Windows does not have.
const char *Unavailable(const CommandLine &command)
{
    // The first match wins: a command line that asks for both gets only the message about the
    // automation object.
    if (command.automation)
        return "the automation object J6_Kurvex.Application does not exist on Windows";
    if (command.chartFile)
        return "--chart does not exist on Windows: the page j6_kurvex.html saves the chart "
               "as PNG and SVG";
    // Null tells wmain that it may go on.
    return nullptr;
}

int StartPage(const CommandLine &command)
{
    // The file to open only adds advice to the message; it is not passed to the browser.
    const PageStart start = OpenPage(ProgramFilePath(), command.openFile);
    if (!start.opened) {
        PrintProblem(start.message);
        return static_cast<int>(UnattendedStatus::NotExported);
    }
    std::printf("j6_kurvex: %s\n", start.message.c_str());
    return 0;
}

int RunFile(const CommandLine &command)
{
    // Built before anything else, so that Ctrl+C is held from here until the status has been
    // chosen; the destructor runs only after the return value is computed.
    const HeldConsoleInterrupts interrupts;
    const LocaleSeparator locale = LocaleDecimalSeparator();
    // A notice does not stop the run, which goes on with locale.separator.
    if (!locale.notice.empty())
        PrintProblem(locale.notice);
    // ExportFile() is asked only when there is an export file; otherwise an empty name goes in.
    const UnattendedOutcome outcome = RunUnattendedExport(
        command.ParameterFile(), command.HasExportFile() ? command.ExportFile() : std::string(),
        locale.separator, ProgramFilePath());
    if (!outcome.problem.empty())
        PrintProblem(outcome.problem);
    // Read after the run: an interrupt at any time since the object was built gives 130, even when
    // the export succeeded and would have given 0.
    return interrupts.Received() ? HeldConsoleInterrupts::InterruptedStatus
                                 : static_cast<int>(outcome.status);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    // Lives until wmain returns, so all output below goes through the streams as set up here.
    const ConsoleStreams console;
    // Kept in a variable because the parser gets pointers into its strings.
    const Utf8Arguments arguments(argc, argv);
    const CommandLine command = ParseCommandLine(arguments.Count(), arguments.Pointers());
    // Help and version come before the check of command.error, so either one ends with 0 even if
    // an error was recorded as well.
    if (command.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command.version) {
        std::printf("j6_kurvex %s\n", J6_VERSION);
        return 0;
    }
    if (!command.error.empty()) {
        PrintProblem(command.error + " (see j6_kurvex --help)");
        return static_cast<int>(UnattendedStatus::NotExported);
    }
    // Checked before the page or a run starts, so that a request Windows cannot meet ends with a
    // message and not with half of it done.
    if (const char *unavailable = Unavailable(command)) {
        PrintProblem(unavailable);
        return static_cast<int>(UnattendedStatus::NotExported);
    }
    // The window takes precedence: a file is run only when a parameter file is given and the
    // window is not asked for.
    if (command.openWindow || !command.HasParameterFile())
        return StartPage(command);
    return RunFile(command);
}
