#include "mode1_export.h"

#include "files/file_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

// "&CALC" in Mode 1 with the sample values: read the cells, calculate, write
// the results and the drive limits into the grid model.
void BM_RunMode1(benchmark::State &state)
{
    Mode1Export mode1;
    for (auto _ : state)
        benchmark::DoNotOptimize(mode1.main.RunMode1());
}
BENCHMARK(BM_RunMode1);

// The export of a calculated Mode 1 table and a profile of 2000 samples,
// formatted and written to a file.
void BM_ExportCsv2000Samples(benchmark::State &state)
{
    Mode1Export mode1;
    if (mode1.CalculateAbout2000Samples() < 1990)
        state.SkipWithError("the move has too few samples");
    const std::string path =
        (std::filesystem::temp_directory_path() / "j6_bench_export.csv").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteWholeFile(path, mode1.Format()));
    state.counters["samples"] = mode1.calculator.ProfileSeries.SampleCount;
    std::remove(path.c_str());
}
BENCHMARK(BM_ExportCsv2000Samples);

} // namespace
