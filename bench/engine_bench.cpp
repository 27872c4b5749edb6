#include "engine/profile_calculator.h"

#include <benchmark/benchmark.h>

namespace {

void SampleValues(ProfileCalculator &calculator)
{
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
}

// The Mode 1 sample values: no bisection, 1052 samples.
void BM_CalculateMode1(benchmark::State &state)
{
    ProfileCalculator calculator;
    SampleValues(calculator);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.CalculateMode1());
}
BENCHMARK(BM_CalculateMode1);

// The Mode 2 sample values with their Mode 1 stage: 1330 samples. Mode 2
// overwrites the Mode 1 inputs, which the next pass recalculates alike.
void BM_CalculateMode2(benchmark::State &state)
{
    ProfileCalculator calculator;
    SampleValues(calculator);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.CalculateMode2());
}
BENCHMARK(BM_CalculateMode2);

// A move of 1 unit that cannot reach the velocity: the peak is bisected.
void BM_CalculateMode1Bisection(benchmark::State &state)
{
    ProfileCalculator calculator;
    SampleValues(calculator);
    calculator.Way = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.CalculateMode1());
    state.counters["samples"] = calculator.ProfileSeries.SampleCount;
}
BENCHMARK(BM_CalculateMode1Bisection);

// Sampling alone, of a Mode 1 move of 186 units that just fits 2000 samples:
// the step of 0.125 ms, 1993 samples.
void BM_SampleProfile2000Samples(benchmark::State &state)
{
    ProfileCalculator calculator;
    SampleValues(calculator);
    calculator.Way = 186;
    if (calculator.CalculateMode1() == 0 || calculator.ProfileSeries.SampleCount < 1990)
        state.SkipWithError("the move has too few samples");
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.SampleProfile());
    state.counters["samples"] = calculator.ProfileSeries.SampleCount;
}
BENCHMARK(BM_SampleProfile2000Samples);

// The longest bisection there is: the velocity halves from 10^300 towards the
// smallest double before the distance is met.
void BM_CalculateMode1LongestBisection(benchmark::State &state)
{
    ProfileCalculator calculator;
    SampleValues(calculator);
    calculator.UnitsPerRevolution = 1e300;
    calculator.Velocity = 1e303;
    calculator.Acceleration = 1e306;
    calculator.Decceleration = 1e306;
    calculator.AccJerk = 1e308;
    calculator.DecJerk = 1e308;
    calculator.Way = 4.9406564584124654e-324;
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.CalculateMode1());
}
BENCHMARK(BM_CalculateMode1LongestBisection);

} // namespace
