#pragma once

#include <cstdint>

// The even time grid of a sampled move: SampleStep starts at 0.125 ms and
// doubles until the move fits into at most 2000 samples.
struct SampleGrid {
    int count = 0;   // index of the closing sample
    double step = 0; // s
};

// The grid for a move of totalTime seconds, as the doubling gives it with
// unbounded integers; a time that is negative or not a number gives no samples.
SampleGrid ComputeSampleGrid(double totalTime);

// Whole-step rounding of the jerk resolution: floor(x) + 1 for x >= 0, computed
// as y = x + 0.5, k = trunc(y), k + 1 when y - k >= 0.5, else k. Saturates at the
// 32-bit limits; a value that is not a number gives 0.
std::int32_t W(double x);

// A jerk (units/s³) as Mode 2 sets it on the drive: moved up to the next whole
// multiple of the drive's jerk step, 1.25 * 10^8 / 2^23 units/s³, and one unit
// beyond. Never lower for a higher jerk.
double RoundedUpJerk(double jerk);
