#include "coordination/path_deviation.h"

#include "engine/exact_profile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Every time at which either move changes its jerk: both starts, the ends of
// their segments and their total times, in order.
std::vector<double> Breakpoints(const ExactProfile &first, const ExactProfile &second)
{
    std::vector<double> times{0, first.TotalTime(), second.TotalTime()};
    for (const ExactProfile *profile : {&first, &second}) {
        for (const ProfileSegment &segment : profile->Segments())
            times.push_back(segment.start + segment.duration);
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// The roots in (-1, 1) of c0 + c1 u + c2 u².
std::vector<double> RootsInside(double c0, double c1, double c2)
{
    std::vector<double> roots;
    const auto keep = [&roots](double u) {
        if (u > -1 && u < 1)
            roots.push_back(u);
    };
    if (c2 == 0) {
        if (c1 != 0)
            keep(-c0 / c1);
        return roots;
    }
    const double discriminant = c1 * c1 - 4 * c2 * c0;
    if (discriminant < 0)
        return roots;
    // The form without cancellation for the root of smaller size.
    const double q = -0.5 * (c1 + std::copysign(std::sqrt(discriminant), c1));
    keep(q / c2);
    if (q != 0)
        keep(c0 / q);
    return roots;
}

} // namespace

double PathDeviation(const ExactProfile &reference, const ExactProfile &axis, double scale)
{
    const auto distanceGap = [&](double t) {
        return std::fabs(axis.At(t).distance - scale * reference.At(t).distance);
    };
    const auto velocityGap = [&](double t) {
        return axis.At(t).velocity - scale * reference.At(t).velocity;
    };
    const std::vector<double> times = Breakpoints(reference, axis);
    double largest = distanceGap(times.front());
    for (std::size_t k = 1; k < times.size(); ++k) {
        const double start = times[k - 1];
        const double end = times[k];
        const double middle = (start + end) * 0.5;
        const double half = (end - start) * 0.5;
        largest = std::max(largest, distanceGap(end));
        // The velocities' difference as c0 + c1 u + c2 u² with t = middle + u half.
        const double before = velocityGap(start);
        const double at = velocityGap(middle);
        const double after = velocityGap(end);
        for (double u : RootsInside(at, (after - before) * 0.5, (before + after) * 0.5 - at))
            largest = std::max(largest, distanceGap(middle + u * half));
    }
    return largest;
}
