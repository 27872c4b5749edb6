#include "diagram/profile_diagram_dlg.h"
#include "engine/profile_calculator.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// A move of just over 0.25 s: 2000 samples at 0.125 ms.
struct TwoThousandSamples {
    TwoThousandSamples()
    {
        calculator.SetSampleValuesMode1();
        calculator.Way = 186.8044;
        calculator.CalculateMode1();
    }
    ProfileCalculator calculator;
};

void ShowAllCurves(CProfileChart &chart, const ProfileSeries &series)
{
    chart.HandOverProfile(series, "");
    for (int curve = 0; curve < CurveCount; ++curve) {
        chart.SetCurveVisible(curve, true);
        chart.SetCurveHighlighted(curve, true);
    }
    chart.SetTimeMarkers(true);
}

// Redraw of the whole picture: four highlighted curves, markers and labels,
// at a client size of 1200 x 700 and at the diagram window's first one,
// 664 x 374, in the screen's device pixels (run with QT_SCALE_FACTOR=2 for a
// screen at 200 %).
void BM_ChartRedraw(benchmark::State &state)
{
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TwoThousandSamples profile;
    CProfileChart chart;
    const int frame = chart.frameWidth();
    chart.resize(size + QSize(2 * frame, 2 * frame));
    ShowAllCurves(chart, profile.calculator.ProfileSeries);
    for (auto _ : state)
        chart.Redraw();
    state.counters["samples"] = profile.calculator.ProfileSeries.SampleCount;
    state.counters["percent"] = chart.devicePixelRatio() * 100;
    if (chart.Picture().deviceIndependentSize() != QSizeF(size))
        state.SkipWithError("the chart has the wrong size");
}
BENCHMARK(BM_ChartRedraw)
    ->ArgNames({"width", "height"})
    ->Args({1200, 700})
    ->Args({664, 374})
    ->Unit(benchmark::kMillisecond);

// The readout of one mouse move over the chart.
void BM_UpdateReadout(benchmark::State &state)
{
    TwoThousandSamples profile;
    CProfileDiagramDlg diagram;
    diagram.resize(1200, 900);
    ShowAllCurves(diagram.Chart(), profile.calculator.ProfileSeries);
    diagram.Chart().Redraw();
    int x = 0;
    for (auto _ : state) {
        diagram.UpdateReadout(x);
        x = (x + 37) % 1200;
    }
}
BENCHMARK(BM_UpdateReadout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
