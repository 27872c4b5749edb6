#include "controls/dib_picture.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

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

} // namespace
