#include "chart/chart_geometry.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

namespace {

TEST(ChartGeometry, OddSizesLayOutLikeTheEvenSizeBelow)
{
    const ChartLayout even = ComputeChartLayout(400, 300);
    const ChartLayout odd = ComputeChartLayout(401, 301);
    EXPECT_EQ(odd.plotWidth, even.plotWidth);
    EXPECT_EQ(odd.plotHeight, even.plotHeight);
    EXPECT_EQ(odd.zeroY, 150);
}

struct ReadoutCase {
    int x;
    int index;
    bool atEnd;
};

TEST(ChartGeometry, ReadoutMapsThroughTheClientWidth)
{
    const ReadoutCase cases[] = {
        {0, 0, false},     {3, 0, false},     {4, 0, false},      {204, 500, false},
        {395, 977, false}, {396, 1000, true}, {1999, 1000, true},
    };
    for (const ReadoutCase &c : cases) {
        SCOPED_TRACE(c.x);
        const std::optional<ReadoutSample> sample = ComputeReadoutSample(c.x, 1000, 400);
        ASSERT_TRUE(sample.has_value());
        EXPECT_EQ(sample->index, c.index);
        EXPECT_EQ(sample->atEnd, c.atEnd);
    }
    EXPECT_FALSE(ComputeReadoutSample(2000, 1000, 400).has_value());
    EXPECT_FALSE(ComputeReadoutSample(-1, 1000, 400).has_value());
    EXPECT_EQ(ComputeReadoutSample(200, 0, 400)->index, 0);
}

struct TimeMarkerCase {
    double accTime;
    double constTime;
    double totalTime;
    int accEndX;
    int decStartX;
};

// For a client area 400 pixels wide the time axis is 392 pixels long and
// starts at x = 4; fractions of a pixel are cut off.
TEST(ChartGeometry, MarkersStandAtThePhasesEnds)
{
    const TimeMarkerCase cases[] = {
        {0.25, 0.5, 1, 102, 298},
        {0.1, 0, 0.2, 200, 200},
        {0, 1, 1, 4, 396},
        {1.0 / 3, 1.0 / 3, 1, 134, 265},
    };
    const ChartLayout layout = ComputeChartLayout(400, 300);
    for (const TimeMarkerCase &c : cases) {
        SCOPED_TRACE(c.accTime);
        ProfileSeries series;
        series.AccTime = c.accTime;
        series.ConstTime = c.constTime;
        series.TotalTime = c.totalTime;
        const std::optional<TimeMarkers> markers = ComputeTimeMarkers(layout, series);
        ASSERT_TRUE(markers.has_value());
        EXPECT_EQ(markers->accEndX, c.accEndX);
        EXPECT_EQ(markers->decStartX, c.decStartX);
    }
    ProfileSeries still;
    EXPECT_FALSE(ComputeTimeMarkers(layout, still).has_value());
}

TEST(ChartGeometry, ValuesMapToTheirRowsAndZeroScaleToTheZeroLine)
{
    const ChartLayout layout = ComputeChartLayout(400, 300); // zero line 150, half height 146
    EXPECT_EQ(ValueY(layout, 10, 10), 4);
    EXPECT_EQ(ValueY(layout, -10, 10), 296);
    EXPECT_EQ(ValueY(layout, 5, 10), 77);
    EXPECT_EQ(ValueY(layout, -0.01, 10), 150); // cut toward zero
    EXPECT_EQ(ValueY(layout, 3, 0), 150);
    EXPECT_EQ(SampleX(layout, 0, 1000), 4);
    EXPECT_EQ(SampleX(layout, 1000, 1000), 396);
    EXPECT_EQ(SampleX(layout, 333, 1000), 134);
}

// Samples 1 to SampleCount count; index 0 (the start) and the entries after
// the count do not. Both bounds start at 0.
TEST(ChartGeometry, ScalesAreTheLargestMagnitudeOfTheCountedSamples)
{
    ProfileSeries series;
    series.SampleCount = 3;
    series.SampleJerk = {-99, 2, -3, 1, 50};
    series.SampleAcceleration = {99, 4, 5, 6, -70};
    series.SampleVelocity = {0, 0, 0, 0, 0};
    series.SampleDistance = {0, -1, -2, -0.5, 0};
    const ChartScales scales = ComputeChartScales(series);
    EXPECT_EQ(scales.minValue, (std::array<double, 4>{-3, 0, 0, -2}));
    EXPECT_EQ(scales.maxValue, (std::array<double, 4>{2, 6, 0, 0}));
    EXPECT_EQ(scales.scale, (std::array<double, 4>{3, 6, 0, 2}));
    // Arrays shorter than the count are read as far as they go.
    series.SampleVelocity = {0, 7};
    EXPECT_EQ(ComputeChartScales(series).scale[2], 7);
}

struct ScaledLayoutCase {
    double ratio;
    ChartLayout expected;
};

// A 400 x 300 client area (time axis 392 long, zero line 150, half height 146)
// at the common screen scalings: every length times the ratio, halves rounded
// up, the zero line halfHeight below the top margin.
TEST(ChartGeometry, ScaledLayoutHoldsTheLengthsInDevicePixels)
{
    // client, plot width and height, zero line, half height, axis top, plot left, arrow
    const ScaledLayoutCase cases[] = {
        {1, {400, 300, 392, 292, 150, 146, 2, 4, 8}},
        {1.25, {500, 375, 490, 366, 188, 183, 3, 5, 10}},
        {1.5, {600, 450, 588, 438, 225, 219, 3, 6, 12}},
        {2, {800, 600, 784, 584, 300, 292, 4, 8, 16}},
    };
    for (const ScaledLayoutCase &c : cases) {
        SCOPED_TRACE(c.ratio);
        const ChartLayout scaled = ScaleChartLayout(ComputeChartLayout(400, 300), c.ratio);
        EXPECT_EQ(scaled.clientWidth, c.expected.clientWidth);
        EXPECT_EQ(scaled.clientHeight, c.expected.clientHeight);
        EXPECT_EQ(scaled.plotWidth, c.expected.plotWidth);
        EXPECT_EQ(scaled.plotHeight, c.expected.plotHeight);
        EXPECT_EQ(scaled.zeroY, c.expected.zeroY);
        EXPECT_EQ(scaled.halfHeight, c.expected.halfHeight);
        EXPECT_EQ(scaled.axisTop, c.expected.axisTop);
        EXPECT_EQ(scaled.plotLeft, c.expected.plotLeft);
        EXPECT_EQ(scaled.arrowSize, c.expected.arrowSize);
    }
}

// Whatever the size and the ratio, each element lies where its logical place
// times the ratio falls, give or take the rounding of the lengths that add up
// to it (half a device pixel each; the bottom of the value axis adds three),
// and the plot stays inside the client area: nothing is cut off or moves.
TEST(ChartGeometry, ScaledLayoutKeepsEveryElementInPlace)
{
    constexpr double kRounding = 1.5;
    std::mt19937 random(27);
    std::uniform_int_distribution<int> length(8, 3000);
    std::uniform_real_distribution<double> ratio(1, 3);
    for (int run = 0; run < 2000; ++run) {
        const ChartLayout logical = ComputeChartLayout(length(random), length(random));
        const double r = ratio(random);
        SCOPED_TRACE(std::to_string(logical.clientWidth) + " x " +
                     std::to_string(logical.clientHeight) + " at " + std::to_string(r));
        const ChartLayout scaled = ScaleChartLayout(logical, r);
        EXPECT_NEAR(scaled.zeroY, logical.zeroY * r, kRounding);
        EXPECT_NEAR(scaled.plotLeft + scaled.plotWidth, (logical.plotLeft + logical.plotWidth) * r,
                    kRounding);
        EXPECT_NEAR(scaled.plotLeft + scaled.plotHeight,
                    (logical.plotLeft + logical.plotHeight) * r, kRounding);
        EXPECT_LE(scaled.plotLeft + scaled.plotWidth, scaled.clientWidth);
        EXPECT_LE(scaled.plotLeft + scaled.plotHeight, scaled.clientHeight);
        EXPECT_EQ(scaled.zeroY - scaled.halfHeight, scaled.plotLeft); // the top curve row
    }
}

TEST(ChartGeometry, ScaledLayoutAtRatio1IsTheLayout)
{
    for (const auto &[width, height] : {std::pair{400, 300}, {401, 301}, {7, 5}, {0, 0}}) {
        const ChartLayout logical = ComputeChartLayout(width, height);
        const ChartLayout scaled = ScaleChartLayout(logical, 1);
        EXPECT_EQ(scaled.plotWidth, logical.plotWidth);
        EXPECT_EQ(scaled.plotHeight, logical.plotHeight);
        EXPECT_EQ(scaled.zeroY, logical.zeroY);
        EXPECT_EQ(scaled.halfHeight, logical.halfHeight);
    }
}

// Markers laid out in device pixels stand where the logical ones do, times
// the ratio, give or take the pixel cut off.
TEST(ChartGeometry, MarkersInDevicePixelsStandAtTheLogicalPlace)
{
    ProfileSeries series;
    series.AccTime = 0.25;
    series.ConstTime = 0.5;
    series.TotalTime = 1;
    const ChartLayout pixels = ScaleChartLayout(ComputeChartLayout(400, 300), 2);
    const std::optional<TimeMarkers> markers = ComputeTimeMarkers(pixels, series);
    ASSERT_TRUE(markers.has_value());
    EXPECT_EQ(markers->accEndX, 204);
    EXPECT_EQ(markers->decStartX, 596);
    EXPECT_EQ(SampleX(pixels, 1000, 1000), 792);
}

} // namespace
