#pragma once

#include "batch/coordinated_report.h"
#include "batch/file_job.h"

#include <optional>
#include <string>
#include <vector>

// The coordinated batch (--coordinate): reads every Mode 1 parameter file as
// the unattended run does, coordinates their moves as the axes of one
// (CoordinateAxes), plans the two files of each axis that joins against
// every parameter file before anything is written (RunFilePlan: no file
// replaces a parameter file, or another's file), and writes for each its
// Mode 2 parameter file, <base name>.mode2.ini, and the CSV export of its
// run, <base name>.mode2.csv, into outDir or beside the parameter file, as
// the batch writes every file (not synced: the batch makes its files durable
// together). A file that is not read, that names no Mode 1 move or whose axis
// cannot join gets no files; its report says why. plan receives the run's
// files before the first write: it is the plan settings' writes ask again
// (FileJobSettings::plan).
std::vector<CoordinatedReport> RunCoordinatedFiles(const std::vector<std::string> &parameterFiles,
                                                   const std::optional<std::string> &outDir,
                                                   const FileJobSettings &settings,
                                                   RunFilePlan &plan);
