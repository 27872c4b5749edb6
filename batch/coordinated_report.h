#pragma once

#include "batch/file_report.h"

#include <optional>
#include <string>
#include <vector>

// What became of one parameter file of a coordinated batch (--coordinate):
// the axis its Mode 1 move describes, and the Mode 2 parameter file and
// export written for it. Texts are UTF-8.
struct CoordinatedReport {
    // As an ordinary batch reports a file: its name, where the export went,
    // the run of its Mode 2 parameter file (when the coordination gave it
    // one) and why the file was not read or a file of it not written.
    FileReport file;
    std::optional<std::string> parameterFilePath; // the Mode 2 parameter file written
    std::vector<std::string> warnings;            // of the Mode 1 file's values
    std::optional<double> time;                   // the common time, s
    bool leading = false;                         // the axis whose time and shares lead
    bool raisedTheTime = false;                   // its limits raised the common time
    bool joined = false;
    std::string refusal; // why it cannot join; empty when it joins or was not read
    std::optional<double> pathDeviation; // units, when it joins

    // 0 joined and both files written; 1 cannot join (nothing written for
    // it); 2 not read, or a file of it not written.
    int ExitStatus() const;

    // One line per problem, "FILE: reason", for standard error.
    std::vector<std::string> ProblemLines() const;
};
