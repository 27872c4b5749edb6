#pragma once

#include "files/run_file_plan.h"

#include <optional>
#include <string>
#include <vector>

// Where a parameter file's export goes, and whether it may be written there.
struct ExportTarget {
    std::string path;
    std::string refusal;    // why the export is not written; empty when it may be
    bool expectNew = false; // no file was found at path when the batch was planned
};

// Where a batch writes a file of a parameter file: "<base name><suffix>" in
// the output folder, or without one beside the parameter file.
std::string OutputPath(const std::string &parameterFile, const std::optional<std::string> &outDir,
                       const std::string &suffix);

// Plans the exports of a whole batch before anything is written: each goes
// into the output folder as "<base name>.csv", or without one beside its
// parameter file. An export that would overwrite any parameter file of the
// batch, or the export of an earlier file, is refused; the others are not.
// outDirIsNew: the batch has just made the output folder, which therefore
// holds no file yet. plan, when given, receives the batch's files, for the
// writes to ask again (FileWriteOptions::plan).
std::vector<ExportTarget> PlanExportTargets(const std::vector<std::string> &parameterFiles,
                                            const std::optional<std::string> &outDir,
                                            bool outDirIsNew = false, RunFilePlan *plan = nullptr);
