#include "chart/chart_geometry.h"

#include <gtest/gtest.h>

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

} // namespace
