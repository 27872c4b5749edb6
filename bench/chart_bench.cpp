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
// labels, 1200 x 700 pixels.
void BM_ChartDrawPixels(benchmark::State &state)
{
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
    std::vector<std::uint32_t> pixels(1200 * 700);
    PixelsOnlyCanvas canvas(PixelImage{pixels.data(), 1200, 700, 1200}, PixelFormat::Rgba8888);
    for (auto _ : state) {
        chart.Draw(canvas);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["samples"] = calculator.ProfileSeries.SampleCount;
}
BENCHMARK(BM_ChartDrawPixels)->Unit(benchmark::kMillisecond);

} // namespace
