/*
 * Turns times, samples and values into pixels, and a mouse position back into a sample. The
 * functions keep no state: a layout is computed in logical pixels, scaled if the screen needs it,
 * and handed to the placing functions. The readout instead works from the client width and the
 * unscaled constants.
 */
#include "chart/chart_geometry.h"

#include <cmath>

ChartLayout ComputeChartLayout(int clientWidth, int clientHeight)
{
    ChartLayout layout;
    layout.clientWidth = clientWidth;
    layout.clientHeight = clientHeight;
    // The 8 is a margin of 4 on either side. A client of 401 by 300 gives plotWidth 392,
    // plotHeight 292, zeroY 150 and halfHeight 146.
    layout.plotWidth = 2 * (clientWidth / 2) - 8;
    layout.plotHeight = 2 * (clientHeight / 2) - 8;
    layout.zeroY = layout.plotHeight / 2 + 4;
    layout.halfHeight = layout.plotHeight / 2;
    return layout;
}

int DevicePixels(int logical, double ratio)
{
    return static_cast<int>(std::lround(logical * ratio));
}

ChartLayout ScaleChartLayout(const ChartLayout &layout, double ratio)
{
    ChartLayout scaled;
    scaled.clientWidth = DevicePixels(layout.clientWidth, ratio);
    scaled.clientHeight = DevicePixels(layout.clientHeight, ratio);
    scaled.plotWidth = DevicePixels(layout.plotWidth, ratio);
    scaled.halfHeight = DevicePixels(layout.halfHeight, ratio);
    // Doubled from the rounded half, not scaled by itself, or the halves could differ: 145 at
    // ratio 1.5 rounds to 218 and gives 436, whereas 290 * 1.5 is 435.
    scaled.plotHeight = 2 * scaled.halfHeight;
    scaled.axisTop = DevicePixels(layout.axisTop, ratio);
    scaled.plotLeft = DevicePixels(layout.plotLeft, ratio);
    scaled.arrowSize = DevicePixels(layout.arrowSize, ratio);
    // The zero line lies halfHeight below the top margin, which is as wide as
    // the left one.
    scaled.zeroY = scaled.plotLeft + scaled.halfHeight;
    return scaled;
}

const std::vector<double> &CurveSamples(const ProfileSeries &series, int curve)
{
    switch (curve) {
    case 0: return series.SampleJerk;
    case 1: return series.SampleAcceleration;
    case 2: return series.SampleVelocity;
    default: return series.SampleDistance;
    }
}

ChartScales ComputeChartScales(const ProfileSeries &series)
{
    ChartScales scales;
    for (int curve = 0; curve < CurveCount; ++curve) {
        const std::vector<double> &samples = CurveSamples(series, curve);
        double &low = scales.minValue[static_cast<std::size_t>(curve)];
        double &high = scales.maxValue[static_cast<std::size_t>(curve)];
        // Index 0 is the move's start and not looked at.
        for (int i = 1; i <= series.SampleCount && static_cast<std::size_t>(i) < samples.size();
             ++i) {
            const double value = samples[static_cast<std::size_t>(i)];
            if (low > value)
                low = value;
            if (high < value)
                high = value;
        }
        // Compares magnitudes, so a low of -5 beats a high of 3 and the scale is 5.
        scales.scale[static_cast<std::size_t>(curve)] =
            std::fabs(high) > std::fabs(low) ? std::fabs(high) : std::fabs(low);
    }
    return scales;
}

int SampleX(const ChartLayout &layout, int index, int sampleCount)
{
    // Multiplies before the integer division, which would otherwise lose the fraction: 392 * 1000
    // / 1993 is 196. sampleCount must not be 0.
    return layout.plotLeft + (layout.plotWidth * index) / sampleCount;
}

int ValueY(const ChartLayout &layout, double value, double scale)
{
    // Keeps a flat curve from dividing by zero.
    if (scale == 0)
        return layout.zeroY;
    // Truncating before subtracting keeps both signs symmetric: with scale 40000 and halfHeight
    // 146, 10000 lies 36 pixels above the zero line and -10000 lies 36 below.
    return layout.zeroY - static_cast<int>(std::trunc(value / scale * layout.halfHeight));
}

std::optional<TimeMarkers> ComputeTimeMarkers(const ChartLayout &layout,
                                              const ProfileSeries &series)
{
    const double total = series.TotalTime;
    // Written this way to reject a total that is not a number too.
    if (!(total > 0))
        return std::nullopt;
    TimeMarkers markers;
    markers.accEndX =
        static_cast<int>(std::trunc(layout.plotWidth * series.AccTime / total + layout.plotLeft));
    markers.decStartX = static_cast<int>(std::trunc(
        (series.AccTime + series.ConstTime) * layout.plotWidth / total + layout.plotLeft));
    return markers;
}

std::optional<ReadoutSample> ComputeReadoutSample(int x, int sampleCount, int clientWidth)
{
    constexpr int kMaxMouseX = 2000;
    if (x < 0 || x >= kMaxMouseX)
        return std::nullopt;
    const int dx = x - ChartLayout::PlotLeft;
    // With a client 400 wide this starts at x = 396, where the time axis ends.
    if (dx >= clientWidth - ChartLayout::ArrowSize)
        return ReadoutSample{sampleCount, true};
    if (clientWidth <= 0)
        return ReadoutSample{};
    // The product is formed in 64 bits so that it cannot overflow an int. At x = 200 of 400 with
    // 1993 samples, 1993 * 196 / 400 gives index 976.
    const int index = static_cast<int>((static_cast<long long>(sampleCount) * dx) / clientWidth);
    // Left of the value axis dx is negative, and the index is held at 0.
    return ReadoutSample{index < 0 ? 0 : index, false};
}
