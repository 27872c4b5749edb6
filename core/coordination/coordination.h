#pragma once

#include "coordination/coordinated_axis.h"

#include <cstddef>
#include <optional>
#include <vector>

// Several axes, each on its own drive, that start together and arrive
// together: the Mode 2 inputs that give every axis the same positioning time
// and the same moments of changing phase.
//
// The leading axis is the one whose Mode 1 move takes longest; the common
// time is its time rounded up to a whole millisecond, raised (to the
// smallest whole millisecond found) where another axis's Mode 2 cannot meet
// it within its limits. Every axis takes the leading axis's shares of
// accelerating and decelerating time (see CoordinatedInputs), so its
// velocity curve is a scaled copy of the leading one up to the drive's jerk
// rounding and the whole-number maximum acceleration, and where its own
// limits allow.
//
// An axis that cannot join (Mode 1 refuses its inputs, or its limits refuse
// the common time even when that is raised as far as a longer time could
// help) is left out and the others are coordinated without it, so they come
// out as they would without it; it is reported with the reason. Its Mode 2
// calculation is the one at the common time, or, for an axis that was to
// lead, the one that refused it.
struct Coordination {
    std::optional<double> time;             // s (whole ms); none when no axis can join
    std::optional<std::size_t> leadingAxis; // whose Mode 1 time and shares set the time
    std::optional<std::size_t> raisedBy;    // whose limits raised the time beyond the leading one's
    std::vector<CoordinatedAxis> axes;      // in the order given

    bool AllJoined() const;
};

Coordination CoordinateAxes(const std::vector<Mode1Inputs> &axes);
