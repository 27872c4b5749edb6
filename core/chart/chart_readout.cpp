/*
 * Turns a pointer position into the display texts of the sample there, or gives nothing when the
 * position or the series has no such sample.
 */
#include "chart/chart_readout.h"

#include "text/number_text.h"

std::optional<ChartReadout> ComputeChartReadout(const ProfileSeries &series, int x, int clientWidth)
{
    const std::optional<ReadoutSample> sample =
        ComputeReadoutSample(x, series.SampleCount, clientWidth);
    if (!sample)
        return std::nullopt;
    const auto i = static_cast<std::size_t>(sample->index);
    // The arrays hold SampleCount + 2 entries, but none before a calculation.
    if (i >= series.SampleTime.size())
        return std::nullopt;
    for (int curve = 0; curve < CurveCount; ++curve) {
        // Each curve's vector is checked on its own because the values are read below by unchecked
        // indexing.
        if (i >= CurveSamples(series, curve).size())
            return std::nullopt;
    }
    ChartReadout readout;
    // At the end position the total time replaces the sample's own time; the curve values still
    // come from index i.
    readout.time = FormatShown(sample->atEnd ? series.TotalTime : series.SampleTime[i], 4);
    readout.values = {
        FormatShown(series.SampleJerk[i], 0), FormatShown(series.SampleAcceleration[i], 0),
        FormatShown(series.SampleVelocity[i], 6), FormatShown(series.SampleDistance[i], 6)};
    return readout;
}
