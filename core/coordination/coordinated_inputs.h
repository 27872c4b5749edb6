#pragma once

#include "coordination/phase_split.h"
#include "engine/mode1_inputs.h"
#include "engine/mode2_inputs.h"

#include <optional>
#include <vector>

// The Mode 2 inputs that move several axes in step: one positioning time and
// one split of it into accelerating, constant-velocity and decelerating time
// for all of them, so that every axis changes phase at the same moments. The
// split to try first is the leading axis's own, in its proportions.
//
// Mode 2 has one maximum acceleration for both phases: a phase whose
// triangular acceleration would stay below it gets that shape, the other is
// trapezoidal at the maximum. An axis given the leading axis's maximum scaled
// to its distance therefore moves a scaled copy of the leading axis's
// velocity curve; where its own limits refuse that, the lower and then the
// higher of its own acceleration and deceleration are the other choices
// (MaxAccelerations).
//
// Every value is one a parameter file and the program's table hold exactly,
// so that the drive's parameter file gives the very move calculated here: the
// time in whole milliseconds, the maximum acceleration a whole number, the
// shares with six decimals, and the axis's distance, velocity and units per
// revolution as the table holds them (six decimals).
class CoordinatedInputs
{
  public:
    // leading: the leading axis's inputs; accTime, decTime, totalTime: the
    // phase times of its Mode 1 move, s.
    CoordinatedInputs(const Mode1Inputs &leading, double accTime, double decTime,
                      double totalTime);

    // The shortest common time the leading move allows: its time rounded up
    // to a whole millisecond, ms.
    double StartTime() const { return startTime; }

    // The leading axis's split, in its proportions, of a time of timeMs.
    PhaseSplit LeadingSplit(double timeMs) const;

    // The maximum accelerations to try for an axis, best first (whole
    // units/s², none twice): the leading axis's (leadingMaximum) scaled to
    // the axis's distance, where its own limits may allow it, then the lower
    // and the higher of its own acceleration and deceleration. Without a
    // leading maximum (for the leading axis itself), only its own two.
    std::vector<double> MaxAccelerations(const Mode1Inputs &axis,
                                         std::optional<double> leadingMaximum) const;

    // The Mode 2 inputs of an axis for the split, with maxAcceleration as the
    // bound of both its accelerations.
    Mode2Inputs For(const Mode1Inputs &axis, const PhaseSplit &split,
                    double maxAcceleration) const;

  private:
    double leadingDistance;
    double accShare; // of the total time
    double decShare;
    double startTime; // ms
};
