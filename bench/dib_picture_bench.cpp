#include "controls/dib_picture.h"

#include "support/bmp_writer.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

// The logo as each window loads it at start-up.
void BM_LoadLogo(benchmark::State &state)
{
    CDibPicture picture;
    for (auto _ : state) {
        if (!picture.LoadImageFile(J6_LOGO_FILE))
            state.SkipWithError("the logo did not load");
    }
}
BENCHMARK(BM_LoadLogo)->Unit(benchmark::kMicrosecond);

// The logo painted, scaled into the main window's picture (141 x 67 pixels).
void BM_PaintLogo(benchmark::State &state)
{
    CDibPicture picture;
    picture.resize(141, 67);
    picture.LoadImageFile(J6_LOGO_FILE);
    QPixmap target(picture.size());
    for (auto _ : state)
        picture.render(&target);
}
BENCHMARK(BM_PaintLogo)->Unit(benchmark::kMicrosecond);

// A 32 MB file of 32768 x 8192 pixels at one bit, 1 GiB decoded: refused.
void BM_LoadHugeLogo(benchmark::State &state)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "j6_bench_huge_logo.bmp";
    BmpSpec spec;
    spec.width = 32768;
    spec.height = 8192;
    spec.bits = 1;
    spec.colorTable = {0, 0xFFFFFF};
    std::ofstream(path, std::ios::binary) << MakeBmp(spec);
    CDibPicture picture;
    for (auto _ : state) {
        if (picture.LoadImageFile(path.string()))
            state.SkipWithError("the huge logo loaded");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadHugeLogo)->Unit(benchmark::kMicrosecond);

} // namespace
