/*
 * Checks the texts that put a ProfileChart into words: curve titles, the description of the whole
 * chart and a spoken readout. SmallMove supplies a profile with known maxima, which is handed to
 * the chart before its curves have titles. The description test drives one chart through its
 * states in turn, so each expectation there depends on the calls above it.
 */
#include "chart/chart_description.h"

#include <gtest/gtest.h>

namespace {

// Four samples over two seconds, each curve with a largest magnitude of its
// own (the acceleration's below zero).
ProfileSeries SmallMove()
{
    // The arrays hold six entries for four samples: index 0 is the start, 1 to 4 are the samples,
    // and the last lies past the count. The phases add up to TotalTime: 0.75 + 0.5 + 0.75 = 2.
    ProfileSeries series;
    series.SampleCount = 4;
    series.TotalTime = 2;
    series.AccTime = 0.75;
    series.ConstTime = 0.5;
    series.DecTime = 0.75;
    series.SampleTime = {0, 0.5, 1, 1.5, 2, 0};
    series.SampleJerk = {0, 8, 0, -8, 0, 0};
    // The largest magnitude is 3.5, from the negative sample, so the description must give 3.5 and
    // not 3.
    series.SampleAcceleration = {0, 3, 0, -3.5, 0, 0};
    series.SampleVelocity = {0, 1.5, 2.5, 1.5, 0, 0};
    series.SampleDistance = {0, 0.5, 2, 3.5, 4, 0};
    return series;
}

TEST(ChartDescription, CurveTitlesWithoutTheDiagramsBlanks)
{
    ProfileChart chart;
    EXPECT_EQ(CurveTitle(chart, 0), "");
    const ProfileSeries series = SmallMove();
    chart.HandOverProfile(series, "r");
    EXPECT_EQ(CurveTitle(chart, 0), "Jerk [units/s\xB3]");
    EXPECT_EQ(CurveTitle(chart, 1), "Acceleration [units/s\xB2]");
    EXPECT_EQ(CurveTitle(chart, 2), "Speed [units/s]");
    EXPECT_EQ(CurveTitle(chart, 3), "Distance [units]");
    EXPECT_EQ(CurveTitle(chart, 4), "");
    EXPECT_EQ(CurveTitle(chart, -1), "");
}

TEST(ChartDescription, SaysWhatTheChartShows)
{
    const ProfileSeries series = SmallMove();
    ProfileChart chart;
    chart.ResetStates();
    EXPECT_EQ(ChartTextAlternative(chart, 0), "Profile diagram: no calculation mode chosen.");
    chart.HandOverFailure("r");
    EXPECT_EQ(ChartTextAlternative(chart, 2),
              "Profile diagram of Mode 2: no profile; CALC calculates the table's.");
    chart.HandOverProfile(series, "r");
    // No curve has been switched by now, so Acceleration and Speed are those shown by default.
    // Times carry six decimals, the largest values no trailing zeros.
    EXPECT_EQ(ChartTextAlternative(chart, 1),
              "Profile diagram of Mode 1: the move takes 2.000000 s (ta 0.750000 s, tc 0.500000 "
              "s, td 0.750000 s). Largest values: Jerk 8 units/s\xB3, Acceleration 3.5 "
              "units/s\xB2, Speed 2.5 units/s, Distance 4 units. Shown: Acceleration, Speed.");
    // Curves 1 and 2 are the two shown so far; hiding both leaves none.
    chart.SetCurveVisible(1, false);
    chart.SetCurveVisible(2, false);
    EXPECT_NE(ChartTextAlternative(chart, 1).find("Shown: no curve."), std::string::npos);
    chart.SetCurveVisible(3, true);
    EXPECT_NE(ChartTextAlternative(chart, 1).find("Shown: Distance."), std::string::npos);
}

TEST(ChartDescription, SpeaksAReadoutWithItsUnits)
{
    const ProfileSeries series = SmallMove();
    ProfileChart chart;
    chart.HandOverProfile(series, "r");
    // These texts are not SmallMove's values: the readout's strings must come back unchanged, with
    // only names and units taken from the chart.
    const ChartReadout readout{"0.1316", {"0", "40000", "526.491201", "50.000000"}};
    EXPECT_EQ(SpokenReadout(chart, readout),
              "0.1316 s: Jerk 0 units/s\xB3, Acceleration 40000 units/s\xB2, Speed 526.491201 "
              "units/s, Distance 50.000000 units");
}

} // namespace
