#pragma once

#include "coordination/axis_trial.h"
#include "coordination/coordinated_inputs.h"
#include "coordination/phase_split.h"
#include "engine/mode1_inputs.h"

#include <cstddef>
#include <optional>
#include <vector>

// The search for the common time of some axes (the members, indices of
// axes) behind a leading one: the leading axis's start time, else the
// smallest whole millisecond beyond it that no member wants longer, found by
// doubling the step and then halving the interval. At each time the axes try
// the leading axis's split first, then a split fitted to all of them
// (FitSplit), and each axis its maximum accelerations in turn
// (CoordinatedInputs::MaxAccelerations), the leading axis's own choice
// scaled to it first.
class CommonTimeSearch
{
  public:
    // One time tried on the members.
    struct Attempt {
        PhaseSplit split;
        double leadingMaximum = 0;     // the leading axis's maximum acceleration, units/s²
        std::vector<AxisTrial> trials; // one per member

        // The first member that wants a longer time, as an index of members.
        std::optional<std::size_t> WantingMoreTime() const;
    };

    struct Outcome {
        // The time no member wants longer, or, where a member wants every
        // time longer up to the search's end, the longest tried.
        Attempt found;
        std::optional<std::size_t> raisedBy; // a member that wanted the time before it
    };

    // axes and inputs must outlive the search.
    CommonTimeSearch(const std::vector<Mode1Inputs> &axes, std::size_t leading,
                     const CoordinatedInputs &inputs);

    Outcome Find(const std::vector<std::size_t> &members) const;

    // The axis in the split with each of its maximum accelerations (the
    // leading axis's scaled first, where there is one): the first that joins,
    // else the first that wants more time, else the first.
    AxisTrial TryAxisAt(std::size_t axis, const PhaseSplit &split,
                        std::optional<double> leadingMaximum) const;

  private:
    Attempt Try(const std::vector<std::size_t> &members, double time) const;
    Attempt TrySplit(const std::vector<std::size_t> &members, const PhaseSplit &split) const;

    const std::vector<Mode1Inputs> &axes;
    std::size_t leading;
    const CoordinatedInputs &inputs;
};
