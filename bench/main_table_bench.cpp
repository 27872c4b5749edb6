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

// The export of a calculated Mode 1 table and a profile of 2000 samples,
// formatted and written to a file.
void BM_ExportCsv2000Samples(benchmark::State &state)
{
    Mode1Table mode1;
    ProfileCalculator &calculator = mode1.calculator;
    mode1.grid.StoreUserValue(1, 1, "186"); // a move of just under 0.25 s: 1999 samples
    mode1.main.RunMode1();
    if (calculator.ProfileSeries.SampleCount < 1990)
        state.SkipWithError("the move has too few samples");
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
