#include "engine/profile_math.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kFirstStep = 0.000125;
constexpr double kSamplesPerSecond = 8000;
constexpr double kMaxSampleCount = 2000;
// The drive's jerk resolution, 1.25 * 10^8 / 2^23 units/s³ per unit of the
// travel distance per revolution.
constexpr double kJerkStep = 125000000.0 / 8388608.0;

double SaturateToInt32(double value)
{
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return value < kMin ? kMin : (value > kMax ? kMax : value);
}

} // namespace

SampleGrid ComputeSampleGrid(double totalTime)
{
    // Counts stay doubles here: a truncated double is an exact whole number, so
    // moves beyond the 32-bit count (about 268000 s) double their step as the
    // same steps would with unbounded integers.
    if (!(totalTime >= 0) || std::isinf(totalTime))
        return {0, kFirstStep};
    double step = kFirstStep;
    double count = std::trunc(totalTime * kSamplesPerSecond);
    while (count > kMaxSampleCount) {
        step = step + step;
        count = std::trunc(totalTime / step);
    }
    return {static_cast<int>(count), step};
}

std::int32_t W(double x)
{
    const double y = x + 0.5;
    if (std::isnan(y))
        return 0;
    const double k = SaturateToInt32(std::trunc(y));
    const double rounded = y - k >= 0.5 ? k + 1 : k;
    return static_cast<std::int32_t>(SaturateToInt32(rounded));
}

double RoundedUpJerk(double jerk)
{
    const double q = kJerkStep;
    const double rq = 1 / q;
    return W(rq * jerk) * q + 1;
}
