#pragma once

#include "files/run_file_plan.h"

#include <optional>
#include <string>

// How the window program's unattended run of a parameter file ends: the window
// judges its run here, and so does the run without a display, which needs no
// window at all, so that both say the same and end with the same status.

// The exit statuses.
enum class UnattendedStatus {
    Exported = 0,               // calculated and written
    ExportedWithoutProfile = 1, // the calculation failed or the file names no mode
    NotExported = 2,            // nothing, or not all, could be written
};

// What the run came to once it tried to export.
struct UnattendedExport {
    int exported = 0; // as ExportCsv: 0 written, -1 the save dialog was cancelled, -2 not written
    std::string exportError;   // why not written
    int mode = 0;              // the mode the file names, 0 none
    int calculated = 0;        // 1 when the profile is ready
    std::string errorText;     // the calculation's ErrorText (Windows-1252)
    std::string parameterFile; // as given
};

struct UnattendedOutcome {
    UnattendedStatus status;
    std::string problem; // one line for standard error; empty when there is nothing to say
};

UnattendedOutcome JudgeUnattendedExport(const UnattendedExport &run);

// Said when there is neither an export file nor a display to ask for one.
extern const char *const NoExportFileWithoutDisplay;

// "cannot read FILE: reason", the file's name quoted where it must be.
std::string CannotReadParameterFile(const std::string &parameterFile, const std::string &reason);

// The parameter file, the export file and the chart image (empty: none) must
// be three different files, also through links: why they are not, ending in
// "; nothing run", or nothing. plan, when given, receives the run's files,
// for the writes to ask again (FileWriteOptions::plan).
std::optional<std::string> UnattendedFileClash(const std::string &parameterFile,
                                               const std::string &exportFile,
                                               const std::string &chartImage,
                                               RunFilePlan *plan = nullptr);
