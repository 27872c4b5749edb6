#pragma once

#include "batch/file_report.h"

#include <string>

// The --json line of a file: one JSON object and a line feed. Fields, in this
// order: "file"; "export" (null when none was written); "mode" (1, 2, or null
// when the file was not read or names no mode); "ok" (calculated and
// exported); "error" (the calculation's error text, or that the file names no
// mode; else null); "drive_limit_code" (the drive-limit check's negative code
// when it refused the inputs, else null); "io_error" (why the file was not
// read or its export not written, else null). With a mode: "times" (acc,
// const, dec, total; s), "peaks" (velocity, acceleration, deceleration),
// "sample_step" (s), "sample_count", "drive_limits" (velocity_min,
// velocity_max, acceleration_min, acceleration_max, acc_jerk_min,
// acc_jerk_max, dec_jerk_min, dec_jerk_max), and for Mode 2 "mode2" (acc_jerk,
// acceleration, dec_jerk, deceleration, velocity, distance).
//
// Numbers read back to the same doubles; an infinite or undefined number,
// which JSON cannot carry, is null. Bytes of a path that are not UTF-8 become
// U+FFFD.
std::string FormatJsonLine(const FileReport &report);
