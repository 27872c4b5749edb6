#include "coordination/fitted_split.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxPasses = 100;
// The lengthening stops when a pass adds less than this (s): far below the
// millisecond the phases are rounded up to.
constexpr double kSettled = 1e-7;
constexpr double kLeastConstantTime = 0.001; // s, as PhaseSplit keeps

// The shortest time that reaches velocity v from rest (or comes to rest
// from it) with acceleration a and jerk j: two ramps and, where the ramps
// alone would pass v, a constant acceleration between them.
double RampTime(double v, double a, double j)
{
    return a * a / j < v ? v / a + a / j : 2 * std::sqrt(v / j);
}

struct PhaseNeeds {
    double acc = 0; // s
    double dec = 0; // s
};

// What the axes need of the phases when the split leaves constant time s
// short of the whole time (s = half of the two phases), time in s.
PhaseNeeds Needs(const std::vector<Mode1Inputs> &axes, double time, double halfPhases)
{
    PhaseNeeds needs;
    for (const Mode1Inputs &axis : axes) {
        const double v = axis.way / (time - halfPhases);
        const double maximum = std::min(axis.acceleration, axis.deceleration);
        needs.acc = std::max(needs.acc, RampTime(v, maximum, axis.accJerk));
        needs.dec = std::max(needs.dec, RampTime(v, maximum, axis.decJerk));
    }
    return needs;
}

} // namespace

std::optional<PhaseSplit> FitSplit(const std::vector<Mode1Inputs> &axes, double timeMs)
{
    const double time = timeMs / 1000;
    double half = 0;
    PhaseNeeds needs;
    for (int pass = 0;; ++pass) {
        needs = Needs(axes, time, half);
        if (!(needs.acc + needs.dec <= time - kLeastConstantTime) || pass == kMaxPasses)
            return std::nullopt;
        const double next = (needs.acc + needs.dec) * 0.5;
        const bool settled = next <= half + kSettled;
        half = next;
        if (settled)
            break;
    }
    const PhaseSplit split = PhaseSplit::Of(timeMs, needs.acc * 1000, needs.dec * 1000);
    const double constantTime = time - (split.acc + split.dec) / 2000;
    for (const Mode1Inputs &axis : axes) {
        if (axis.way / constantTime > axis.velocity)
            return std::nullopt;
    }
    return split;
}
