#pragma once

// How a common positioning time divides into accelerating, constant-velocity
// and decelerating time, in whole milliseconds as Mode 2 rounds the phase
// times.
struct PhaseSplit {
    double time = 0; // ms, the whole positioning time
    double acc = 0;  // ms
    double dec = 0;  // ms

    // The split of timeMs with phases of at least accMs and decMs (rounded up
    // to whole milliseconds, a time within a nanosecond of one taken as it),
    // each at least the 1 % that Mode 2 accepts, and at least one millisecond
    // at constant velocity: Mode 2 tells a move with a constant phase from
    // one without by an exact comparison of the phase times' sum with the
    // time, which a rounding could tip.
    static PhaseSplit Of(double timeMs, double accMs, double decMs);

    // ms rounded up to a whole millisecond, one within a nanosecond of it
    // taken as it: a sum of doubles such as 0.14 + 0.36 + 0.14 s must not cost
    // a millisecond.
    static double WholeMillisecondsUp(double ms);

    bool operator==(const PhaseSplit &other) const
    {
        return time == other.time && acc == other.acc && dec == other.dec;
    }
    bool operator!=(const PhaseSplit &other) const { return !(*this == other); }
};
