#include "engine/profile_calculator.h"

#include "engine/profile_math.h"

#include <algorithm>
#include <array>
#include <cmath>

// The rules of a sample, for its time t = i * step: each segment is its own
// test, open below and closed above; at a boundary where two hold, the later
// one's values stand, and outside all seven the sample stays at rest. Times
// grow with i, so each segment's samples form one run of indices, and the runs
// cut the samples into at most fifteen pieces with one rule each. Every piece
// is filled by a loop without tests, with the rule's expressions in the rule's
// order, so the values are the same to the bit.
namespace {

constexpr std::size_t kSegments = 7;
constexpr int kAtRest = -1;

struct SamplePointers {
    double *time;
    double *jerk;
    double *acceleration;
    double *velocity;
    double *distance;
};

// The first index in [first, last) whose time passes the test, or last. The
// test must fail for smaller times and hold for larger ones.
template <typename Test> int FirstIndexWhere(int first, int last, double step, Test test)
{
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (test(middle * step))
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

struct IndexRun {
    int begin = 0;
    int end = 0;
    bool Holds(int index) const { return begin <= index && index < end; }
};

// The indices in [1, count) whose times lie in (lower, upper].
IndexRun RunOfSegment(double lower, double upper, int count, double step)
{
    return {FirstIndexWhere(1, count, step, [lower](double t) { return lower < t; }),
            FirstIndexWhere(1, count, step, [upper](double t) { return !(t <= upper); })};
}

// Samples from begin to end with one jerk and the given acceleration, whose
// velocity adds up step by step.
template <typename Acceleration>
void FillAccelerating(const SamplePointers &a, int begin, int end, double step, double jerk,
                      Acceleration acceleration)
{
    double velocity = a.velocity[begin - 1];
    double distance = a.distance[begin - 1];
    for (int i = begin; i < end; ++i) {
        const double t = i * step;
        const double acc = acceleration(t);
        velocity = acc * step + velocity;
        // Rare, and then only near the end of the move: a branch keeps the
        // test out of the chain of additions.
        if (__builtin_expect(velocity < 0, 0))
            velocity = 0;
        distance = step * velocity + distance;
        a.time[i] = t;
        a.jerk[i] = jerk;
        a.acceleration[i] = acc;
        a.velocity[i] = velocity;
        a.distance[i] = distance;
    }
}

// Samples from begin to end without jerk or acceleration, at one velocity.
void FillSteady(const SamplePointers &a, int begin, int end, double step, double velocity)
{
    if (velocity < 0)
        velocity = 0;
    double distance = a.distance[begin - 1];
    for (int i = begin; i < end; ++i) {
        distance = step * velocity + distance;
        a.time[i] = i * step;
        a.jerk[i] = 0;
        a.acceleration[i] = 0;
        a.velocity[i] = velocity;
        a.distance[i] = distance;
    }
}

} // namespace

int ProfileCalculator::SampleProfile()
{
    ::ProfileSeries &series = ProfileSeries;
    const SampleGrid grid = ComputeSampleGrid(series.TotalTime);
    series.SampleStep = grid.step;
    series.SampleCount = grid.count;
    // Every entry is written below, so the arrays need no clearing first.
    ResizeSeries();

    const double s1 = SegmentEnd[0];
    const double s3 = SegmentEnd[2];
    const double s4 = SegmentEnd[3];
    const double s5 = SegmentEnd[4];
    const double s6 = SegmentEnd[5];
    const double JA = AccJerk;
    const double JD = DecJerk;
    const double step = series.SampleStep;
    const int n = series.SampleCount;
    const SamplePointers a{series.SampleTime.data(), series.SampleJerk.data(),
                           series.SampleAcceleration.data(), series.SampleVelocity.data(),
                           series.SampleDistance.data()};
    for (const int i : {0, n + 1}) {
        a.time[i] = 0;
        a.jerk[i] = 0;
        a.acceleration[i] = 0;
        a.velocity[i] = 0;
        a.distance[i] = 0;
    }

    std::array<IndexRun, kSegments> runs;
    std::array<int, 2 * kSegments + 2> cuts{1, std::max(n, 1)};
    for (std::size_t k = 0; k < kSegments; ++k) {
        const double lower = k == 0 ? -HUGE_VAL : SegmentEnd[k - 1];
        runs[k] = RunOfSegment(lower, SegmentEnd[k], n, step);
        cuts[2 + 2 * k] = runs[k].begin;
        cuts[3 + 2 * k] = runs[k].end;
    }
    std::sort(cuts.begin(), cuts.end());
    const double constantDeceleration = (s5 - s4) * JD * -1.0;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const int begin = cuts[c];
        const int end = cuts[c + 1];
        if (begin >= end)
            continue;
        int segment = kAtRest;
        for (std::size_t k = 0; k < kSegments; ++k) {
            if (runs[k].Holds(begin))
                segment = static_cast<int>(k);
        }
        switch (segment) {
        case 0: FillAccelerating(a, begin, end, step, JA, [JA](double t) { return t * JA; }); break;
        case 1:
            FillAccelerating(a, begin, end, step, 0, [a1 = JA * s1](double) { return a1; });
            break;
        case 2:
            FillAccelerating(a, begin, end, step, JA * -1.0,
                             [JA, s3](double t) { return (s3 - t) * JA; });
            break;
        case 3: FillSteady(a, begin, end, step, series.PeakVelocity); break;
        case 4:
            FillAccelerating(a, begin, end, step, JD * -1.0,
                             [JD, s4](double t) { return (t - s4) * JD * -1.0; });
            break;
        case 5:
            FillAccelerating(a, begin, end, step, 0,
                             [constantDeceleration](double) { return constantDeceleration; });
            break;
        case 6:
            FillAccelerating(a, begin, end, step, JD,
                             [=](double t) { return (t - s6) * JD + constantDeceleration; });
            break;
        default: FillSteady(a, begin, end, step, 0); break;
        }
    }

    // The closing sample is the end of the move: at rest, at the distance.
    a.time[n] = series.TotalTime;
    a.jerk[n] = 0;
    a.acceleration[n] = 0;
    a.velocity[n] = 0;
    a.distance[n] = Way;
    return 1;
}
