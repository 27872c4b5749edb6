#include "text/fixed_text.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

namespace {

// A power of two, so that the next index is found without a division (which
// took longer than some of the conversions timed).
constexpr std::size_t kValueCount = 4096;

// Numbers of the size a profile's samples have: times in ms, jerks near 10^6,
// velocities and distances, a fifth of them negative.
std::vector<double> ProfileLikeValues()
{
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> exponent(-3, 7);
    std::vector<double> values(kValueCount);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = std::pow(10.0, exponent(random)) * (i % 5 == 0 ? -1 : 1);
    return values;
}

// One "%.10f" text per iteration with the given writer.
template <typename Writer> void FormatOneNumberPerIteration(benchmark::State &state, Writer write)
{
    const std::vector<double> values = ProfileLikeValues();
    char text[kFixed10Capacity];
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(write(text, values[index]));
        benchmark::ClobberMemory();
        index = (index + 1) % kValueCount;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WriteFixed10(benchmark::State &state)
{
    FormatOneNumberPerIteration(state,
                                [](char *text, double value) { return WriteFixed10(text, value); });
}
BENCHMARK(BM_WriteFixed10);

// The standard library's exact conversion, for comparison.
void BM_ToCharsFixed10(benchmark::State &state)
{
    FormatOneNumberPerIteration(state, [](char *text, double value) {
        return std::to_chars(text, text + kFixed10Capacity, value, std::chars_format::fixed, 10)
            .ptr;
    });
}
BENCHMARK(BM_ToCharsFixed10);

} // namespace
