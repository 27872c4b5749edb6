// Both calculation modes on arbitrary doubles: zeros, negatives, denormals, huge
// and non-finite values. Every run must end with an answer, never loop or crash,
// and a profile it reports must be sound. The slowest run is printed at exit.

#include "engine/profile_calculator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kInputCount = 15;
std::chrono::nanoseconds slowest{0};
double slowestInputs[kInputCount] = {};

void ReportSlowest()
{
    std::fprintf(stderr, "slowest calculation: %.1f us, inputs:",
                 std::chrono::duration<double, std::micro>(slowest).count());
    for (double input : slowestInputs)
        std::fprintf(stderr, " %.17g", input);
    std::fprintf(stderr, "\n");
}

void CheckProfile(const ProfileCalculator &c, int result)
{
    if (result != c.CalcOk || (result != 0 && result != 1))
        std::abort();
    if (result == 0) {
        if (c.ErrorText.empty())
            std::abort();
        return;
    }
    const ProfileSeries &p = c.ProfileSeries;
    if (!std::isfinite(p.TotalTime) || p.TotalTime < 0 || p.SampleCount < 0 || p.SampleCount > 2000)
        std::abort();
    const auto n = static_cast<std::size_t>(p.SampleCount);
    if (p.SampleDistance.size() != n + 2 || p.SampleDistance[n] != c.Way)
        std::abort();
    for (std::size_t i = 1; i < n; ++i) {
        if (!(p.SampleVelocity[i] >= 0))
            std::abort();
    }
}

// Runs both modes on the inputs; returns how long they took.
std::chrono::nanoseconds Calculate(const std::uint8_t *data, std::size_t size,
                                   double (&given)[kInputCount])
{
    ProfileCalculator c;
    c.SetSampleValuesMode1();
    c.SetSampleValuesMode2();
    double *inputs[kInputCount] = {
        &c.Way,     &c.Velocity,           &c.Acceleration, &c.Decceleration, &c.AccJerk,
        &c.DecJerk, &c.UnitsPerRevolution, &c.PosTime,      &c.Distance,      &c.MaxVel,
        &c.MaxAcc,  &c.PeriodOfAcc,        &c.PeriodOfDec,  &c.WayNumerator,  &c.WayDenominator};
    // Each input present in the data replaces its sample value.
    for (std::size_t i = 0; i < kInputCount && (i + 1) * sizeof(double) <= size; ++i)
        std::memcpy(inputs[i], data + i * sizeof(double), sizeof(double));
    for (std::size_t i = 0; i < kInputCount; ++i)
        given[i] = *inputs[i];

    const auto start = std::chrono::steady_clock::now();
    CheckProfile(c, c.CalculateMode1());
    CheckProfile(c, c.CalculateMode2());
    return std::chrono::steady_clock::now() - start;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool registered = std::atexit(ReportSlowest) == 0;
    (void)registered;

    double given[kInputCount];
    auto elapsed = Calculate(data, size, given);
    if (elapsed > slowest) {
        // A second run tells a slow input from a cold cache or a busy machine.
        elapsed = std::min(elapsed, Calculate(data, size, given));
        if (elapsed > slowest) {
            slowest = elapsed;
            std::copy(std::begin(given), std::end(given), slowestInputs);
        }
    }
    return 0;
}
