#include "chart/pixel_chart_canvas.h"
#include "chart/profile_chart.h"
#include "engine/profile_calculator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Pixels only: the texts are the front end's and cost it a few calls.
class PixelsOnlyCanvas : public PixelChartCanvas
{
  public:
    using PixelChartCanvas::PixelChartCanvas;
    void DrawText(ChartPoint, const std::string &, std::uint32_t) override {}
    ChartTextExtent MeasureText(const std::string &text) const override
    {
        return {6 * static_cast<int>(text.size()), 13, 3};
    }
};

// The core's whole picture in browser pixels, as the page draws it after a
// calculation: a move of 2000 samples, four highlighted curves, markers and
// labels, 1200 x 700 CSS pixels, at the screen scaling given in per cent (at
// 200 % the picture holds 2400 x 1400 device pixels).
void BM_ChartDrawPixels(benchmark::State &state)
{
    const double ratio = static_cast<double>(state.range(0)) / 100;
    ProfileCalculator calculator;
    calculator.SetSampleValuesMode1();
    calculator.Way = 186.8044;
    calculator.CalculateMode1();
    ProfileChart chart;
    chart.HandOverProfile(calculator.ProfileSeries, "");
    for (int curve = 0; curve < CurveCount; ++curve) {
        chart.SetCurveVisible(curve, true);
        chart.SetCurveHighlighted(curve, true);
    }
    chart.SetTimeMarkers(true);
    chart.ComputeLayout(1200, 700);
    const int width = DevicePixels(1200, ratio);
    const int height = DevicePixels(700, ratio);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    PixelsOnlyCanvas canvas(PixelImage{pixels.data(), width, height, width}, PixelFormat::Rgba8888,
                            ratio);
    for (auto _ : state) {
        chart.Draw(canvas);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["samples"] = calculator.ProfileSeries.SampleCount;
}
BENCHMARK(BM_ChartDrawPixels)
    ->ArgName("percent")
    ->Arg(100)
    ->Arg(125)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
