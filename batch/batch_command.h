#pragma once

#include <string>
#include <vector>

// The batch tool's whole command line, argv[1] onwards as UTF-8 (or, on
// POSIX systems, the bytes as given): answers --help and --version, refuses
// wrong arguments, or runs the files. Returns the exit status.
int RunBatchCommand(const std::vector<std::string> &arguments);
