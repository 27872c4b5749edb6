#include "mode1_export.h"

#include "files/file_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

// The writer's own work is held against the formatting of the same export:
// wall-clock time throughout, as most of the writer's time is the kernel's.
std::string ExportOf2000Samples(benchmark::State &state)
{
    Mode1Export mode1;
    if (mode1.CalculateAbout2000Samples() < 1990)
        state.SkipWithError("the move has too few samples");
    return mode1.Format();
}

void BM_FormatExport2000Samples(benchmark::State &state)
{
    Mode1Export mode1;
    if (mode1.CalculateAbout2000Samples() < 1990)
        state.SkipWithError("the move has too few samples");
    for (auto _ : state)
        benchmark::DoNotOptimize(mode1.Format());
}
BENCHMARK(BM_FormatExport2000Samples)->UseRealTime();

std::filesystem::path BenchFolder(benchmark::State &state, bool inMemory)
{
    const std::filesystem::path folder =
        inMemory ? "/dev/shm" : std::filesystem::temp_directory_path();
    if (!std::filesystem::is_directory(folder))
        state.SkipWithError("no memory file system at /dev/shm");
    return folder;
}

// Replaces an existing export of 2000 samples: resolving the path, the new
// file, its owner and mode, its name. sync: with the file's and the folder's
// syncs to disk. memory: in a memory file system, which shows the writer's
// own work apart from what a disk file system adds to a replacing rename
// (ext4 starts writing the new file's data out there, as it does for a file
// truncated and written again).
void BM_WriteExport2000Samples(benchmark::State &state)
{
    const std::string bytes = ExportOf2000Samples(state);
    const std::string path =
        (BenchFolder(state, state.range(1) != 0) / "j6_bench_writer.csv").string();
    FileWriteOptions options;
    options.sync = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteWholeFile(path, bytes, options));
    state.counters["bytes"] = static_cast<double>(bytes.size());
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteExport2000Samples)
    ->ArgNames({"sync", "memory"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->UseRealTime();

// The same bytes written as the C library writes a file, truncated and
// written again without any of the writer's guarantees: the floor the
// writer's own work is measured from.
void BM_PlainWriteExport2000Samples(benchmark::State &state)
{
    const std::string bytes = ExportOf2000Samples(state);
    const std::string path =
        (BenchFolder(state, state.range(0) != 0) / "j6_bench_plain.csv").string();
    for (auto _ : state) {
        std::FILE *file = std::fopen(path.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_PlainWriteExport2000Samples)->ArgName("memory")->Arg(0)->Arg(1)->UseRealTime();

} // namespace
