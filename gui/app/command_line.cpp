/*
 * Sorts the arguments into a CommandLine and writes the program's messages to standard error.
 * ParseCommandLine reads on after a problem and checks the rules that span several options at the
 * end. It prints nothing itself; the caller has to look at the error field.
 */
#include "app/command_line.h"

#include "text/message_text.h"

#include <cstdio>
#include <utility>

namespace {

// Setting bit 0x20 turns an ASCII capital into its small letter. That is exact for names made of
// letters, as both callers' are; '@' and '`' would compare equal too.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    }
    return true;
}

bool IsLongOption(std::string_view argument)
{
    return argument.size() > 2 && argument.substr(0, 2) == "--";
}

} // namespace

CommandLine ParseCommandLine(int argc, const char *const *argv)
{
    const char *const openTakesOneFile = "--open takes one parameter file at most";
    const char *const chartNeedsImageAndRun =
        "--chart takes an image file and goes with a parameter file, not with --open";
    CommandLine line;
    // The first problem is the one to tell.
    const auto fail = [&line](std::string error) {
        if (line.error.empty())
            line.error = std::move(error);
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Behind "--" even "--help" is a file name.
        if (optionsEnded) {
            line.files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            line.help = true;
        } else if (argument == "--version") {
            line.version = true;
        } else if (argument == "--open") {
            if (line.openWindow) {
                fail(openTakesOneFile);
                continue;
            }
            line.openWindow = true;
            // The next argument is taken whatever it begins with; with none left, openFile stays
            // unset.
            if (i + 1 < argc)
                line.openFile = argv[++i];
        } else if (argument == "--chart") {
            if (i + 1 < argc && !line.chartFile)
                line.chartFile = argv[++i];
            else
                fail(chartNeedsImageAndRun);
        } else if (IsAutomationFlag(argument)) {
            line.automation = true;
        } else if (IsLongOption(argument)) {
            fail("unknown option " + QuotedName(argument));
        } else {
            // Anything else is a file, also an argument with a single dash that is no automation
            // flag.
            line.files.emplace_back(argument);
        }
    }
    // Checked after the loop because a file may stand before or after the option.
    if (line.openWindow && !line.files.empty())
        fail(openTakesOneFile);
    if (line.chartFile && (line.openWindow || line.files.empty()))
        fail(chartNeedsImageAndRun);
    return line;
}

bool IsAutomationFlag(std::string_view argument)
{
    if (argument.size() < 2 || (argument.front() != '-' && argument.front() != '/'))
        return false;
    const std::string_view name = argument.substr(1);
    return EqualsIgnoringAsciiCase(name, "Embedding") ||
           EqualsIgnoringAsciiCase(name, "Automation");
}

void PrintProblem(std::string_view message)
{
    std::string line = "j6_kurvex: ";
    line.append(message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}
