#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's command line as the system passed it. File names keep their
// bytes exactly: a name that is not valid UTF-8 still names its file.
struct CommandLine {
    bool help = false;              // --help
    bool version = false;           // --version
    bool automation = false;        // -Embedding or -Automation
    std::vector<std::string> files; // the parameter file, then the export file
    // --open FILE: the window starts with the table of the parameter file FILE,
    // selected but not calculated, instead of running it unattended. --open
    // alone, as a desktop launcher passes it when started without a file,
    // starts the empty window.
    bool openWindow = false;
    std::optional<std::string> openFile;
    // --chart IMAGE: the unattended run also writes the chart to IMAGE.
    std::optional<std::string> chartFile;
    std::string error; // why the line cannot be run; empty when it can

    bool HasParameterFile() const { return !files.empty(); }
    const std::string &ParameterFile() const { return files.at(0); }
    bool HasExportFile() const { return files.size() > 1; }
    const std::string &ExportFile() const { return files.at(1); }
};

// Reads argv[1] to argv[argc - 1]. Options start with "--"; "--" itself ends
// them, so that a file name may start with "--" too. Further files beyond the
// export file are kept but not used; with --open there may be none besides
// the one it names.
CommandLine ParseCommandLine(int argc, const char *const *argv);

// "-Embedding" or "-Automation", in any case, after "-" or "/": started by the
// component services for an automation client.
bool IsAutomationFlag(std::string_view argument);

// Writes "j6_kurvex: <bytes>" and a line end to standard error, the bytes
// unchanged (file names that are not UTF-8 stay as they are).
void PrintProblem(std::string_view message);
