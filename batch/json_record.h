#pragma once

#include "batch/coordinated_report.h"
#include "batch/file_report.h"

#include <string>

// The --json line of a file: one JSON object and a line feed. Fields, in this
// order: "file"; "export" (null when none was written); "mode" (1, 2, or null
// when the file was not read or names no mode); "ok" (calculated and
// exported); "error" (the calculation's error text, or that the file names no
// mode; else null); "drive_limit_code" (the drive-limit check's negative code
// when it refused the inputs, else null); "io_error" (why the file was not
// read or its export not written, else null); "profile_exported" (whether the
// export holds the profile rather than the error case, which a profile of 100
// samples or fewer is written as; null when no export was written); then the
// figures of the run as the core lays them out (ResultFigures: "inputs",
// "remark", "times", "peaks", "sample_step", "sample_count", "drive_limits",
// and for Mode 2 "mode2"), null where the run did not get to them or the file
// was not read or names no mode.
//
// Numbers read back to the same doubles; an infinite or undefined number,
// which JSON cannot carry, is null. Bytes of a path that are not UTF-8 become
// U+FFFD.
std::string FormatJsonLine(const FileReport &report);

// The --json line of a file of a coordinated batch (--coordinate): the fields
// above, with "parameter_file" (the Mode 2 parameter file written, or null)
// after "export", "ok" for an axis that joins with both its files written,
// "error" why the axis cannot join (else null), and before the figures of its
// Mode 2 run "coordination": "time" (the common time, s), "leading" (the axis
// whose time and shares lead), "raised_the_time" (its limits raised the
// common time), "joined" and "path_deviation" (units; null when it cannot
// join).
std::string FormatJsonLine(const CoordinatedReport &report);
