#include "chart/axis_ticks.h"

#include <cmath>

namespace {

// The smallest round step (1, 2 or 5 times a power of ten) not below least.
double RoundStepAtLeast(double least)
{
    double power = std::pow(10.0, std::floor(std::log10(least)));
    // log10 rounds: the power may lie one decade off.
    if (power > least)
        power /= 10;
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            if (factor * power >= least)
                return factor * power;
        }
        power *= 10;
    }
}

} // namespace

AxisTicks ComputeAxisTicks(double low, double high, int mostIntervals)
{
    AxisTicks ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || low > high || mostIntervals < 1)
        return ticks;
    // Divided before subtracting: the span of -1e308 to 1e308 is no double.
    const double least = high / mostIntervals - low / mostIntervals;
    if (!std::isfinite(least))
        return ticks;
    if (!(least > 0)) {
        ticks.values.push_back(low + 0.0);
        return ticks;
    }
    ticks.step = RoundStepAtLeast(least);
    const double first = std::ceil(low / ticks.step);
    const double last = std::floor(high / ticks.step);
    for (double k = first; k <= last; ++k)
        ticks.values.push_back(k * ticks.step + 0.0);
    return ticks;
}
