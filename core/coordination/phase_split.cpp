/*
 * Rounds both phase times up and lifts them to the least share, then takes any overrun from the
 * longer phase.
 */
#include "coordination/phase_split.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLeastShare = 0.01;
constexpr double kLeastConstantTime = 1; // ms
constexpr double kRoundingSlack = 1e-6; // ms

} // namespace

double PhaseSplit::WholeMillisecondsUp(double ms) { return std::ceil(ms - kRoundingSlack); }

PhaseSplit PhaseSplit::Of(double timeMs, double accMs, double decMs)
{
    const double least = std::ceil(timeMs * kLeastShare);
    PhaseSplit split{timeMs, std::max(WholeMillisecondsUp(accMs), least),
                     std::max(WholeMillisecondsUp(decMs), least)};
    // Of 10 ms with phases 6 and 5, the excess is 2; the longer becomes 4, leaving 1 ms constant.
    const double excess = split.acc + split.dec - (timeMs - kLeastConstantTime);
    if (excess > 0) {
        double &longer = split.acc >= split.dec ? split.acc : split.dec;
        longer = std::max(longer - excess, least);
    }
    return split;
}
