#include "engine/distance_times.h"

#include "engine/exact_profile.h"

#include <algorithm>
#include <cmath>

namespace {

// Newton's steps halve the bracket where they would leave it; far fewer
// passes than this meet the bracket's doubles.
constexpr int kMaxPasses = 200;

} // namespace

DistanceTimes::DistanceTimes(const ExactProfile &profile, double arrival)
    : profile(profile), arrival(arrival)
{
}

double DistanceTimes::TimeAt(double distance) const
{
    if (std::isnan(distance))
        return NAN;
    if (distance <= 0)
        return 0;
    const double end = profile.EndDistance();
    if (distance >= end)
        return distance <= std::max(end, arrival) ? profile.TotalTime() : NAN;
    const double found = TimeInSegment(SegmentReaching(distance), distance);
    // The segments and At() agree up to a rounding where segments touch; the
    // time given is At()'s.
    if (profile.At(found).distance >= distance &&
        profile.At(std::nextafter(found, -INFINITY)).distance < distance)
        return found;
    return TimeByBisection(distance);
}

std::size_t DistanceTimes::SegmentReaching(double distance) const
{
    const auto &segments = profile.Segments();
    // The first segment that ends at or beyond the distance starts short of it.
    for (std::size_t k = 0; k + 1 < segments.size(); ++k) {
        if (segments[k + 1].distance >= distance)
            return k;
    }
    return segments.size() - 1;
}

double DistanceTimes::TimeByBisection(double distance) const
{
    double low = 0;
    double high = profile.TotalTime();
    for (;;) {
        const double middle = low + (high - low) * 0.5;
        if (middle <= low || middle >= high)
            return high;
        (profile.At(middle).distance < distance ? low : high) = middle;
    }
}

void DistanceTimes::Evaluate(const double *distances, std::size_t count, double *times) const
{
    for (std::size_t i = 0; i < count; ++i)
        times[i] = TimeAt(distances[i]);
}

// The segment's distance is s0 + v0 τ + a0 τ²/2 + j τ³/6, rising over its
// duration; the root is kept in a bracket [low, high] with the distance short
// of the one asked for at low and reaching it at high, until the two are
// neighbouring doubles.
double DistanceTimes::TimeInSegment(std::size_t segment, double distance) const
{
    const ProfileSegment &s = profile.Segments()[segment];
    const auto gap = [&s, distance](double tau) {
        return s.distance + tau * (s.velocity + tau * (s.acceleration * 0.5 + tau * s.jerk / 6)) -
               distance;
    };
    const auto speed = [&s](double tau) {
        return s.velocity + tau * (s.acceleration + tau * s.jerk * 0.5);
    };
    double low = 0;
    double high = s.duration;
    double tau = high * 0.5;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const double middle = low + (high - low) * 0.5;
        if (middle <= low || middle >= high)
            break;
        const double g = gap(tau);
        if (g < 0)
            low = tau;
        else
            high = tau;
        if (g == 0)
            break;
        const double v = speed(tau);
        const double next = v > 0 ? tau - g / v : NAN;
        tau = next > low && next < high ? next : low + (high - low) * 0.5;
    }
    return s.start + high;
}
