#pragma once

#include "batch/run_summary.h"

#include <optional>
#include <string>
#include <vector>

// What became of one parameter file of a batch: whether it was read and run,
// where its export went and what went wrong. Texts are UTF-8.
struct FileReport {
    std::string file;                      // as given on the command line
    std::optional<std::string> exportPath; // where the export was written ("-": standard output)
    std::optional<RunSummary> summary;     // the run, once the file was read
    std::string ioError;                   // why the file was not read or its export not written

    // Why the run has no profile: the calculation's error text, or that the
    // file names no mode; nothing when it calculated or did not run.
    std::optional<std::string> CalculationError() const;

    // 0 calculated and exported; 1 exported without a profile; 2 not read or
    // not written.
    int ExitStatus() const;

    // One line per problem, "FILE: reason", for standard error: why the file
    // was not read or written, each value it holds that is not wholly a
    // number, why its calculation failed.
    std::vector<std::string> ProblemLines() const;
};
