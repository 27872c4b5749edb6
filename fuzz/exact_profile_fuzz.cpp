// The exact profile of Mode 1 moves on arbitrary doubles (the seven inputs,
// then a time to look at): wherever the calculation gives a profile, the
// exact one keeps its promises, or the run aborts.
// - its segments are the samples' own: jerk and acceleration equal the
//   samples at every sample time, to the bit;
// - before and at 0 it is at rest at 0; from the total time on at rest at its
//   end (also where the deceleration's segments were rounded away);
// - where every input is a normal number, its segments last no negative time
//   and a move that reaches its velocity ends at the distance asked for
//   within RelativeEndRounding of it (with subnormal inputs, a unit of
//   1e-310, the calculation itself has too few bits left to hold its times
//   and its distance; a bisected move ends off the distance by what its
//   left-over constant-velocity time does to the last segment);
// - any finite time gives finite values.

#include "engine/exact_profile.h"
#include "engine/profile_calculator.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kInputCount = 7;

bool IsRest(const MotionState &state, double distance)
{
    return state.jerk == 0 && state.acceleration == 0 && state.velocity == 0 &&
           state.distance == distance;
}

bool IsFinite(const MotionState &state)
{
    return std::isfinite(state.jerk) && std::isfinite(state.acceleration) &&
           std::isfinite(state.velocity) && std::isfinite(state.distance);
}

// Ends that touch may come out a rounding apart in the wrong order: a start
// may lie before the one of the segment before. A distance below the
// bisection's tolerance ends the move before its deceleration does: starts
// may lie beyond the total time.
void CheckSegments(const ExactProfile &exact)
{
    for (const ProfileSegment &segment : exact.Segments()) {
        if (!(segment.duration >= 0) || !std::isfinite(segment.duration) || !(segment.start >= 0) ||
            !std::isfinite(segment.start))
            std::abort();
    }
}

void CheckSamples(const ProfileCalculator &c, const ExactProfile &exact)
{
    const ProfileSeries &p = c.ProfileSeries;
    for (int i = 0; i <= p.SampleCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const MotionState state = exact.At(p.SampleTime[index]);
        if (state.jerk != p.SampleJerk[index] || state.acceleration != p.SampleAcceleration[index])
            std::abort();
    }
}

void CheckEnds(const ExactProfile &exact, double time)
{
    const double total = exact.TotalTime();
    for (const double before : {-1.0, -0.0, 0.0}) {
        if (!IsRest(exact.At(before), 0))
            std::abort();
    }
    for (const double after : {total, std::nextafter(total, HUGE_VAL), total + 1, 2 * total}) {
        if (!IsRest(exact.At(after), exact.EndDistance()))
            std::abort();
    }
    if (std::isfinite(time) && !IsFinite(exact.At(time)))
        std::abort();
}

void CheckDistance(const ProfileCalculator &c, const ExactProfile &exact)
{
    if (c.HasConstVelocity == 1 &&
        std::fabs(exact.EndDistance() - c.Way) > ExactProfile::RelativeEndRounding * c.Way)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ProfileCalculator c;
    c.SetSampleValuesMode1();
    double *inputs[kInputCount] = {&c.Way,     &c.Velocity, &c.Acceleration,      &c.Decceleration,
                                   &c.AccJerk, &c.DecJerk,  &c.UnitsPerRevolution};
    // Each input present in the data replaces its sample value.
    for (std::size_t i = 0; i < kInputCount && (i + 1) * sizeof(double) <= size; ++i)
        std::memcpy(inputs[i], data + i * sizeof(double), sizeof(double));
    bool normalInputs = true;
    for (const double *input : inputs)
        normalInputs = normalInputs && std::isnormal(*input);
    double time = 0;
    if ((kInputCount + 1) * sizeof(double) <= size)
        std::memcpy(&time, data + kInputCount * sizeof(double), sizeof(double));
    if (c.CalculateMode1() != 1)
        return 0;
    const ExactProfile exact(c);
    CheckSamples(c, exact);
    CheckEnds(exact, time);
    if (normalInputs) {
        CheckSegments(exact);
        CheckDistance(c, exact);
    }
    return 0;
}
