#pragma once

#include <vector>

// The round numbers an axis is labelled at: every multiple of one step that
// lies between the axis's ends, the step 1, 2 or 5 times a power of ten, as
// people read scales.
struct AxisTicks {
    double step = 0;
    std::vector<double> values; // ascending; a zero is +0
};

// The ticks of an axis from low to high (low <= high) with the smallest step
// that gives at most mostIntervals steps across it. An axis of no length, or
// one whose span divided by mostIntervals is below the smallest double, gets
// the one tick at low; ends that are not finite, a span whose share is no
// finite double, or mostIntervals below 1, get none.
AxisTicks ComputeAxisTicks(double low, double high, int mostIntervals);
