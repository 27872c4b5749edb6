#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// A program run to its end with what it printed, for tests of whole programs.
struct ChildProcessResult {
    int exitStatus = -1; // -1 when it did not end normally
    std::string standardOutput;
    std::string standardError;
};

// Runs arguments[0] (an absolute path) with the other arguments, with this
// process's environment changed by environment (a value of nothing removes the
// variable), in workingDirectory unless it is empty, and waits for it to end.
ChildProcessResult
RunChildProcess(const std::vector<std::string> &arguments,
                const std::map<std::string, std::optional<std::string>> &environment = {},
                const std::string &workingDirectory = {});
