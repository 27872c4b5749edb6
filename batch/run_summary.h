#pragma once

#include "run/parameter_file_run.h"
#include "run/result_figures.h"

#include <string>
#include <vector>

// What a parameter file's run came to, for the batch's reports: its outcome
// and what it found, as plain numbers and texts.
struct RunSummary {
    int Mode = 0;                    // 1 or 2 as the file names it; 0: it names no mode
    bool Calculated = false;         // the profile is ready
    std::string ErrorText;           // Windows-1252; why not, when the calculation failed
    int DriveLimitCode = 0;          // the drive-limit check's negative code when it refused
    bool ExportHoldsProfile = false; // the export holds the profile, not the error case
    ResultFigures Figures;           // with a mode: what the run found, null where nothing
    // One UTF-8 line for each value of the file that is not wholly a number.
    std::vector<std::string> Warnings;
};

// The mode, the outcome and the results of a finished run.
RunSummary SummarizeRun(const ParameterFileRun &run);
