#pragma once

#include "coordination/phase_split.h"
#include "engine/mode1_inputs.h"

#include <optional>
#include <vector>

// A split of timeMs that every axis can follow, for when the leading axis's
// own split asks more of another axis than its limits give: the shortest
// accelerating and decelerating times that let each axis reach the velocity
// the split then needs of it within its acceleration and jerks. Longer phases
// need a higher velocity in between, so the phases are lengthened step by
// step until they cover what that velocity needs; nothing when they never do
// within the time, or when a velocity exceeds an axis's own.
//
// Each phase is timed as Mode 2 shapes it under one maximum acceleration for
// both phases (the lower of the axis's two): triangular where that maximum is
// not reached, trapezoidal otherwise. Mode 2 has the last word on whether
// the split is followed.
std::optional<PhaseSplit> FitSplit(const std::vector<Mode1Inputs> &axes, double timeMs);
