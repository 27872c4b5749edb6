#pragma once

#include "engine/profile_series.h"

#include <array>
#include <optional>
#include <vector>

// The chart's geometry in pixels of its client area, every division truncating
// toward zero: the value axis at x = plotLeft from y = axisTop down to
// plotLeft + plotHeight, the time axis along zeroY from x = axisTop to
// plotLeft + plotWidth, time 0 at x = plotLeft and the end of the move at
// plotLeft + plotWidth.
struct ChartLayout {
    static constexpr int AxisTop = 2;
    static constexpr int PlotLeft = 4;
    static constexpr int ArrowSize = 8;

    int clientWidth = 0;
    int clientHeight = 0;
    int plotWidth = 0;  // the width rounded down to even, less 8
    int plotHeight = 0; // likewise
    int zeroY = 0;
    int halfHeight = 0; // from the zero line to a curve's largest magnitude
    // The constants above, or on a screen of several device pixels per
    // logical pixel their lengths in device pixels.
    int axisTop = AxisTop;
    int plotLeft = PlotLeft;
    int arrowSize = ArrowSize;
};

// The layout in logical pixels, as the window's readout and hit tests see it.
ChartLayout ComputeChartLayout(int clientWidth, int clientHeight);

// A length of logical pixels in device pixels at `ratio` device pixels per
// logical pixel, rounded to the nearest (halves away from zero, as Qt sizes
// its windows' buffers).
int DevicePixels(int logical, double ratio);

// The same layout in device pixels: each length times the ratio, rounded, so
// that every element keeps its place on the screen while curves and markers
// are placed to the device pixel. The value axis stays twice halfHeight long
// with the zero line in its middle. At ratio 1 the layout itself.
ChartLayout ScaleChartLayout(const ChartLayout &layout, double ratio);

// Curves in their fixed order: jerk, acceleration, speed, distance.
constexpr int CurveCount = 4;

// Each curve's smallest and largest value over samples 1 to SampleCount (both
// bounds start at 0) and its largest magnitude, to which it is stretched.
struct ChartScales {
    std::array<double, CurveCount> minValue{};
    std::array<double, CurveCount> maxValue{};
    std::array<double, CurveCount> scale{};
};

ChartScales ComputeChartScales(const ProfileSeries &series);

// Sample i (1 to SampleCount) of a curve array.
const std::vector<double> &CurveSamples(const ProfileSeries &series, int curve);

// x of sample i; y of a value on a curve of the given scale, in the layout's
// pixels. A curve whose scale is 0 lies on the zero line.
int SampleX(const ChartLayout &layout, int index, int sampleCount);
int ValueY(const ChartLayout &layout, double value, double scale);

// x of the end of the acceleration and of the start of the deceleration.
struct TimeMarkers {
    int accEndX = 0;
    int decStartX = 0;
};

// Nothing for a move without time (TotalTime 0): it has no phases to mark.
std::optional<TimeMarkers> ComputeTimeMarkers(const ChartLayout &layout,
                                              const ProfileSeries &series);

// The sample read out under the mouse at x of the chart: the index maps
// through the client width, not the plot width; at or right of the time
// axis's end it is the closing sample, shown with TotalTime.
struct ReadoutSample {
    int index = 0;
    bool atEnd = false;
};

// Nothing for x < 0 or x >= 2000, where the platform's 16-bit mouse positions
// gave no readout either.
std::optional<ReadoutSample> ComputeReadoutSample(int x, int sampleCount, int clientWidth);
