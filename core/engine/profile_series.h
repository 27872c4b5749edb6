#pragma once

#include "engine/drive_limits.h"

#include <vector>

// The result of a calculation: phase times, peaks, the drive's limits and the
// sampled profile. The chart and the export read it directly.
//
// With n = SampleCount every sample array holds n + 2 entries: index 0 is the
// move's start (all zero), 1 to n - 1 the samples at i * SampleStep, n the end of
// the move (at rest at the distance, at TotalTime) and n + 1 a trailing zero.
// Readers use indices 1 to n.
struct ProfileSeries {
    double TotalTime = 0;                   // s
    double AccTime = 0;                     // s
    double DecTime = 0;                     // s
    double ConstTime = 0;                   // s
    double PeakVelocity = 0;                // units/s
    double PeakAcceleration = 0;            // units/s²
    double PeakDecceleration = 0;           // units/s²
    std::vector<double> SampleTime;         // s
    std::vector<double> SampleJerk;         // units/s³
    std::vector<double> SampleAcceleration; // units/s², negative while decelerating
    std::vector<double> SampleVelocity;     // units/s
    std::vector<double> SampleDistance;     // units
    ::DriveLimits DriveLimits;
    int SampleCount = 0;
    double SampleStep = 0; // s
};
