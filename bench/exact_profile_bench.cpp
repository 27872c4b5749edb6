#include "engine/exact_profile.h"
#include "engine/profile_calculator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A 10 s move: 10000 units at 1000 units/s with the Mode 1 sample ramps.
ExactProfile TenSecondMove()
{
    ProfileCalculator c;
    c.SetSampleValuesMode1();
    c.Way = 10000;
    c.CalculateMode1();
    return ExactProfile(c);
}

// ExactProfile::Evaluate of 1,000,000 times across the move and a little
// beyond its ends, in order (arg 0) or shuffled (arg 1). Goal: 10 ns a time.
void BM_ExactProfileEvaluate(benchmark::State &state)
{
    const ExactProfile exact = TenSecondMove();
    constexpr std::size_t kTimes = 1000000;
    std::vector<double> times(kTimes);
    for (std::size_t i = 0; i < kTimes; ++i)
        times[i] = -0.5 + 11.0 * static_cast<double>(i) / kTimes;
    if (state.range(0) == 1)
        std::shuffle(times.begin(), times.end(), std::mt19937_64(1));
    std::vector<double> j(kTimes), a(kTimes), v(kTimes), s(kTimes);
    for (auto _ : state) {
        exact.Evaluate(times.data(), kTimes, j.data(), a.data(), v.data(), s.data());
        benchmark::DoNotOptimize(s.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTimes));
}
BENCHMARK(BM_ExactProfileEvaluate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The 0.125 ms grid of the 10 s move: 80,000 times. Goal: 1 ms.
void BM_ExactProfileGrid(benchmark::State &state)
{
    const ExactProfile exact = TenSecondMove();
    const auto count = static_cast<std::size_t>(exact.GridSize(0.000125));
    std::vector<double> t(count), j(count), a(count), v(count), s(count);
    for (auto _ : state) {
        exact.EvaluateGrid(0.000125, t.data(), j.data(), a.data(), v.data(), s.data());
        benchmark::DoNotOptimize(s.data());
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = static_cast<double>(count);
}
BENCHMARK(BM_ExactProfileGrid)->Unit(benchmark::kMicrosecond);

} // namespace
