#include "engine/profile_calculator.h"
#include "export/csv_export.h"
#include "files/file_writer.h"
#include "tables/main_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

// The main window's table in Mode 1 with the sample values.
struct Mode1Table {
    Mode1Table()
    {
        calculator.SetSampleValuesMode1();
        calculator.SetSampleValuesMode2();
        main.BuildMode1Table();
    }
    ProfileCalculator calculator;
    CGXGridCore grid;
    ParamTable table{grid};
    MainTable main{calculator, table};
};

// "&CALC" in Mode 1 with the sample values: read the cells, calculate, write
// the results and the drive limits into the grid model.
void BM_RunMode1(benchmark::State &state)
{
    Mode1Table mode1;
    for (auto _ : state)
        benchmark::DoNotOptimize(mode1.main.RunMode1());
}
BENCHMARK(BM_RunMode1);

// A calculated Mode 1 table with a move of just under 0.25 s: 1993 samples.
struct Mode1TableOf2000Samples : Mode1Table {
    Mode1TableOf2000Samples()
    {
        grid.StoreUserValue(1, 1, "186");
        main.RunMode1();
    }
    bool HasEnoughSamples() const { return calculator.ProfileSeries.SampleCount >= 1990; }
};

// The bytes of the export of a profile of 2000 samples, without the file.
void BM_FormatCsvExport2000Samples(benchmark::State &state)
{
    Mode1TableOf2000Samples mode1;
    if (!mode1.HasEnoughSamples())
        state.SkipWithError("the move has too few samples");
    const ProfileCalculator &calculator = mode1.calculator;
    const std::string version = "1.2.0.2";
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FormatCsvExport({mode1.grid, calculator.ProfileSeries, calculator.ErrorText, version,
                             2026, 12, 15, ','}));
    }
    state.counters["samples"] = calculator.ProfileSeries.SampleCount;
}
BENCHMARK(BM_FormatCsvExport2000Samples);

// The export of a profile of 2000 samples, formatted and written to a file.
void BM_ExportCsv2000Samples(benchmark::State &state)
{
    Mode1TableOf2000Samples mode1;
    if (!mode1.HasEnoughSamples())
        state.SkipWithError("the move has too few samples");
    const ProfileCalculator &calculator = mode1.calculator;
    const std::string path =
        (std::filesystem::temp_directory_path() / "j6_bench_export.csv").string();
    const std::string version = "1.2.0.2";
    for (auto _ : state) {
        const std::string bytes =
            FormatCsvExport({mode1.grid, calculator.ProfileSeries, calculator.ErrorText, version,
                             2026, 12, 15, ','});
        benchmark::DoNotOptimize(WriteWholeFile(path, bytes));
    }
    state.counters["samples"] = calculator.ProfileSeries.SampleCount;
    std::remove(path.c_str());
}
BENCHMARK(BM_ExportCsv2000Samples);

} // namespace
