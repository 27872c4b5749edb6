#pragma once

#include "engine/drive_limits.h"
#include "run/parameter_file_run.h"

#include <optional>
#include <string>

// The parameters Mode 2 found for the move (rounded as the drive takes them).
struct Mode2Summary {
    double AccJerk = 0;       // units/s³
    double Acceleration = 0;  // units/s²
    double DecJerk = 0;       // units/s³
    double Decceleration = 0; // units/s²
    double Velocity = 0;      // units/s
    double Distance = 0;      // units
};

// What a parameter file's run came to, as plain numbers and texts for the
// batch's reports.
// After a failed calculation the numbers are what the calculation left (zeros
// where it stopped before them), as the window's table shows them.
struct RunSummary {
    int Mode = 0;                 // 1 or 2 as the file names it; 0: it names no mode
    bool Calculated = false;      // the profile is ready
    std::string ErrorText;        // Windows-1252; why not, when the calculation failed
    int DriveLimitCode = 0;       // the drive-limit check's negative code when it refused
    double AccTime = 0;           // s
    double ConstTime = 0;         // s
    double DecTime = 0;           // s
    double TotalTime = 0;         // s
    double PeakVelocity = 0;      // units/s
    double PeakAcceleration = 0;  // units/s²
    double PeakDecceleration = 0; // units/s²
    double SampleStep = 0;        // s
    int SampleCount = 0;
    ::DriveLimits DriveLimits;
    std::optional<Mode2Summary> Mode2; // Mode 2 runs only
};

// The mode, the outcome and the results of a finished run.
RunSummary SummarizeRun(const ParameterFileRun &run);
