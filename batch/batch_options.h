#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks of the batch tool.
struct BatchOptions {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    static constexpr unsigned MaxJobs = 1024;

    Action action = Action::Run;
    std::string error;                 // Refuse: what is wrong with the arguments
    std::optional<std::string> outDir; // -o; "-" is standard output
    unsigned jobs = 0;                 // -j; 0: one per processor
    bool json = false;                 // --json
    bool coordinate = false;           // --coordinate: the files are the axes of one move
    std::optional<char> decimalPoint;  // --decimal-point, a code-page byte
    std::vector<std::string> files;    // the parameter files, in order
};

// Reads the arguments after the program's name. Options and files may mix;
// "--" ends the options. --help and --version answer at once, whatever else
// the line holds; a malformed line is refused with its reason.
BatchOptions ParseBatchArguments(const std::vector<std::string> &arguments);

// The text --help prints.
extern const char *const BatchUsage;
