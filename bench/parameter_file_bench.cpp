#include "engine/profile_calculator.h"

#include <benchmark/benchmark.h>

namespace {

// Eleven reads, each opening the file afresh as the platform's reader does.
void BM_LoadParameterFileMode2(benchmark::State &state)
{
    ProfileCalculator calculator;
    calculator.ParamFile.path = J6_EXAMPLE_DIR "/mode2.ini";
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.LoadParameterFile());
    if (calculator.CalcMode != 2)
        state.SkipWithError("the example file names no Mode 2");
}
BENCHMARK(BM_LoadParameterFileMode2);

} // namespace
