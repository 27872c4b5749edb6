/*
 * Runs a calculated motion profile through the chart and checks the texts, scales, drawn elements
 * and pointer readout that result. The fixture calculates the sample profile and lays the chart
 * out at 400 x 300. A test then hands the profile over, sets markers, curves or colours, and draws
 * onto a canvas that writes the elements down as text in drawing order. Expected positions come
 * from the layout's margins and the profile's own times, so a changed margin or font size shows up
 * in many places at once.
 */
#include "chart/profile_chart.h"

#include "engine/profile_calculator.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Writes down every element the chart draws, one line each, and measures
// texts in a font 6 pixels per character wide, 13 high with 3 below the
// baseline.
class RecordingCanvas : public ChartCanvas
{
  public:
    static constexpr int CharWidth = 6;
    static constexpr int LineHeight = 13;
    static constexpr int Descent = 3;

    void FillRect(const ChartRect &rect, std::uint32_t color) override
    {
        elements.push_back("rect " + std::to_string(rect.left) + "," + std::to_string(rect.top) +
                           " " + std::to_string(rect.width) + "x" + std::to_string(rect.height) +
                           " " + ColorHexText(color));
    }
    void DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                      int width) override
    {
        std::string element = "line " + ColorHexText(color) + " " + std::to_string(width);
        // The points go into the text for exact comparisons and are also kept as numbers, so that
        // tests can look at the shape of a curve without parsing.
        for (const ChartPoint &point : points)
            element += " " + std::to_string(point.x) + "," + std::to_string(point.y);
        elements.push_back(element);
        polylines.push_back(points);
    }
    void DrawText(ChartPoint baselineLeft, const std::string &text, std::uint32_t color) override
    {
        elements.push_back("text " + std::to_string(baselineLeft.x) + "," +
                           std::to_string(baselineLeft.y) + " " + ColorHexText(color) + " " + text);
    }
    ChartTextExtent MeasureText(const std::string &text) const override
    {
        return {CharWidth * static_cast<int>(text.size()), LineHeight, Descent};
    }
    // Tests set the ratio directly before drawing. The text measure above does not follow it, so
    // labels keep their size in the canvas's own pixels.
    double PixelRatio() const override { return ratio; }

    double ratio = 1;
    std::vector<std::string> elements;
    std::vector<std::vector<ChartPoint>> polylines;
};

// A chart 400 x 300 pixels that received the Mode 1 sample profile.
struct CoreChart : ::testing::Test {
    CoreChart()
    {
        calculator.SetSampleValuesMode1();
        calculator.SetSampleValuesMode2();
        // An EXPECT lets the constructor carry on after a failure, so a failed calculation shows
        // up here as well as in the test that uses the profile.
        EXPECT_EQ(calculator.CalculateMode1(), 1);
        chart.ComputeLayout(400, 300);
    }
    const ProfileSeries &Profile() const { return calculator.ProfileSeries; }

    // The chart keeps a pointer to this calculator's series. Declared before the chart, the
    // calculator is destroyed after it, and recalculating changes the data the chart points to.
    ProfileCalculator calculator;
    ProfileChart chart;
    RecordingCanvas canvas;
};

TEST_F(CoreChart, HandingOverAProfileFillsTheTextsAndScales)
{
    chart.HandOverProfile(Profile(), "sample 1");
    EXPECT_EQ(chart.series, &Profile());
    EXPECT_EQ(chart.dataValid, 1);
    EXPECT_EQ(chart.texts[0], "JAVS profile - sample 1");
    // The byte B3 is the superscript three in Latin-1, and B2 below is the superscript two. The
    // chart's texts are single-byte, not UTF-8.
    EXPECT_EQ(chart.texts[1], " Jerk   [units/s\xB3]");
    EXPECT_EQ(chart.texts[2], " Acceleration   [units/s\xB2]");
    EXPECT_EQ(chart.texts[3], " Speed   [units/s]");
    EXPECT_EQ(chart.texts[4], " Distance   [units]");
    EXPECT_EQ(chart.labels[0], "time [s]");
    EXPECT_EQ(chart.labels[1], "- ta= 0.063246 s -");
    EXPECT_EQ(chart.labels[2], "- tc= 0.136754 s -");
    EXPECT_EQ(chart.labels[3], "- td= 0.063246 s -");
    EXPECT_EQ(chart.scales.scale[2], 1000); // the speed it holds
    EXPECT_EQ(chart.TotalTimeText(), "t=0.263s [1052]");
}

TEST_F(CoreChart, PhasesWithoutTimeHaveNoLabel)
{
    // The full move of 200 units covers about 136.8 of them at speed 1000, which leaves about 63.2
    // for the two ramps. Half a unit is far less, so no constant phase remains and its label must
    // be empty.
    calculator.Way = 0.5; // too short to reach the velocity
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    ASSERT_EQ(Profile().ConstTime, 0);
    chart.HandOverProfile(Profile(), "");
    EXPECT_EQ(chart.texts[0], "JAVS profile - ");
    EXPECT_EQ(chart.labels[1], "- ta= 0.012599 s -");
    EXPECT_EQ(chart.labels[2], "");
    EXPECT_EQ(chart.labels[3], "- td= 0.012599 s -");
}

// Nothing of an earlier run stays after a failed one.
TEST_F(CoreChart, AFailureLeavesAxesOnly)
{
    // The successful run comes first on purpose: without it the series, labels and scales would be
    // empty anyway and the checks below would prove nothing.
    chart.HandOverProfile(Profile(), "sample 1");
    chart.SetTimeMarkers(true);
    chart.HandOverFailure("broken");
    EXPECT_EQ(chart.series, nullptr);
    EXPECT_EQ(chart.texts[0], "JAVS profile - broken");
    EXPECT_EQ(chart.labels[0], "time [s]");
    EXPECT_EQ(chart.labels[1], "");
    EXPECT_EQ(chart.labels[3], "");
    EXPECT_EQ(chart.scales.scale, (std::array<double, 4>{}));
    EXPECT_EQ(chart.TotalTimeText(), "");
    EXPECT_FALSE(chart.ReadoutAt(100).has_value());
    // Markers are still switched on, yet without a valid profile neither marker lines nor labels
    // appear, just the background, the two axes and the arrow.
    chart.Draw(canvas);
    EXPECT_EQ(canvas.elements, (std::vector<std::string>{
                                   "rect 0,0 400x300 #0000ff",
                                   "line #ffffff 1 2,150 396,150",
                                   "line #ffffff 1 4,2 4,296",
                                   "line #ffffff 1 0,8 4,2 8,8",
                               }));
}

TEST_F(CoreChart, IsPlainBlueBeforeAnyProfileInEitherColorSet)
{
    chart.SetColorSet(1);
    // Setting the series alone does not make the chart ready to draw. Until a result is handed
    // over, even colour set 1, whose background is white, gives the blue fill and no axes.
    chart.SetSeries(Profile());
    chart.Draw(canvas);
    EXPECT_EQ(canvas.elements, std::vector<std::string>{"rect 0,0 400x300 #0000ff"});
}

TEST_F(CoreChart, DrawsBackToFrontWithMarkersAndLabels)
{
    chart.HandOverProfile(Profile(), "sample 1");
    // Resetting switches the markers off, so they have to be switched on after it, not before.
    chart.ResetStates();
    chart.SetTimeMarkers(true);
    chart.Draw(canvas);
    // The time axis starts at x 4 and is 392 pixels long. For the sample, 392 * 0.063246 /
    // 0.263246 + 4 is about 98.2, and the cast drops the fraction to give 98. The deceleration
    // starts at about 301.8, which becomes 301.
    const int accEnd = static_cast<int>(392 * Profile().AccTime / Profile().TotalTime + 4);
    const int decStart =
        static_cast<int>((Profile().AccTime + Profile().ConstTime) * 392 / Profile().TotalTime + 4);
    EXPECT_EQ(chart.accEndX, accEnd);
    EXPECT_EQ(chart.decStartX, decStart);

    const std::vector<std::string> &e = canvas.elements;
    // One background, three axis lines, two markers, two curves, and a box with a text for each of
    // the three phases. The indexes used below rest on this order, so a further element shifts
    // them.
    ASSERT_EQ(e.size(), 1 + 3 + 2 + 2 + 3 * 2u);
    EXPECT_EQ(e[0], "rect 0,0 400x300 #0000ff");
    EXPECT_EQ(e[4],
              "line #ffffff 1 " + std::to_string(accEnd) + ",2 " + std::to_string(accEnd) + ",296");
    // Acceleration, then speed, highlighted; jerk and distance hidden.
    EXPECT_EQ(e[6].substr(0, 21), "line #ffff00 3 4,150 ");
    EXPECT_EQ(e[7].substr(0, 21), "line #ff0000 3 4,150 ");
    // Each label on a box of the background at the bottom edge: ta at the
    // left, tc centred 4 pixels right of the markers' middle, td at the right.
    const int labelWidth = 18 * RecordingCanvas::CharWidth;
    const int centre = accEnd + (decStart - accEnd) / 2 + 4;
    // The box ends at the bottom edge: 300 - 13 gives its top, 287. The baseline lies 3 pixels
    // above the edge, at 297.
    EXPECT_EQ(e[8], "rect 4,287 108x13 #0000ff");
    EXPECT_EQ(e[9], "text 4,297 #ffffff - ta= 0.063246 s -");
    EXPECT_EQ(e[11], "text " + std::to_string(centre - labelWidth / 2) +
                         ",297 #ffffff - tc= 0.136754 s -");
    EXPECT_EQ(e[13],
              "text " + std::to_string(400 - labelWidth) + ",297 #ffffff - td= 0.063246 s -");
}

TEST_F(CoreChart, CurvesRunFromTheZeroLineThroughEverySample)
{
    chart.HandOverProfile(Profile(), "");
    chart.SetTimeMarkers(false);
    for (int curve = 0; curve < CurveCount; ++curve)
        chart.SetCurveVisible(curve, curve == 3);
    chart.Draw(canvas);
    // With the markers off, the three axis lines and the distance curve are the only polylines,
    // which makes the last one the curve.
    ASSERT_EQ(canvas.polylines.size(), 3 + 1u);
    const std::vector<ChartPoint> &distance = canvas.polylines.back();
    ASSERT_EQ(distance.size(), static_cast<std::size_t>(Profile().SampleCount) + 1);
    EXPECT_EQ(distance.front().x, 4);
    EXPECT_EQ(distance.front().y, 150);
    // The move ends at its largest distance, the top of the value axis.
    EXPECT_EQ(distance.back().x, 396);
    EXPECT_EQ(distance.back().y, 4);
    // Rows count downwards, so a distance that never shrinks must give rows that never grow.
    for (std::size_t i = 1; i < distance.size(); ++i)
        ASSERT_LE(distance[i].y, distance[i - 1].y) << "sample " << i;
}

// Another size draws the picture for it and leaves the chart's markers alone.
TEST_F(CoreChart, PicturesOfOtherSizesKeepTheLayoutAndMarkers)
{
    chart.HandOverProfile(Profile(), "");
    chart.SetTimeMarkers(true);
    chart.Draw(canvas);
    const int accEnd = chart.accEndX;
    RecordingCanvas large;
    // The markers of the picture come back as the return value, whereas Draw stores them in the
    // chart. Storing them here too would put the on-screen markers at positions meant for a width
    // of 1200.
    const std::optional<TimeMarkers> markers =
        chart.DrawPicture(large, ComputeChartLayout(1200, 700));
    ASSERT_TRUE(markers.has_value());
    EXPECT_GT(markers->accEndX, accEnd);
    EXPECT_EQ(chart.accEndX, accEnd);
    EXPECT_EQ(chart.clientWidth, 400);
    EXPECT_EQ(large.elements.front(), "rect 0,0 1200x700 #0000ff");
}

// On a canvas of 2 device pixels per logical pixel the chart lays itself out
// in device pixels: every element at twice its place, the curves placed to
// the device pixel rather than enlarged, while the chart's layout, its
// markers and the readout stay in logical pixels.
TEST_F(CoreChart, DrawsInDevicePixelsAtTheCanvasRatio)
{
    chart.HandOverProfile(Profile(), "");
    chart.SetTimeMarkers(true);
    // Resetting is left out here, so distance is the only visible curve. It is element 6, which
    // puts the first label's box at 7.
    chart.SetCurveVisible(3, true);
    chart.Draw(canvas);
    const int accEnd = chart.accEndX;
    const std::optional<ChartReadout> readout = chart.ReadoutAt(200);
    ASSERT_TRUE(readout.has_value());

    RecordingCanvas device;
    device.ratio = 2;
    chart.Draw(device);
    const std::vector<std::string> &e = device.elements;
    ASSERT_GE(e.size(), 7u);
    EXPECT_EQ(e[0], "rect 0,0 800x600 #0000ff");
    EXPECT_EQ(e[1], "line #ffffff 1 4,300 792,300");
    EXPECT_EQ(e[2], "line #ffffff 1 8,4 8,592");
    EXPECT_EQ(e[3], "line #ffffff 1 0,16 8,4 16,16");
    // Twice the logical axis length and margin, 784 and 8, with the fraction dropped once, in
    // device pixels: about 196.4 becomes 196.
    const int deviceAccEnd =
        static_cast<int>(784 * Profile().AccTime / Profile().TotalTime + 8);
    EXPECT_EQ(e[4], "line #ffffff 1 " + std::to_string(deviceAccEnd) + ",4 " +
                        std::to_string(deviceAccEnd) + ",592");
    // The label's box stands on the bottom edge in the canvas's pixels.
    EXPECT_EQ(e[7], "rect 8,587 108x13 #0000ff");

    const std::vector<ChartPoint> &distance = device.polylines.back();
    EXPECT_EQ(distance.front().x, 8);
    EXPECT_EQ(distance.front().y, 300);
    EXPECT_EQ(distance.back().x, 792);
    EXPECT_EQ(distance.back().y, 8);
    // Doubling whole logical rows could give even numbers only, so a single odd row shows that the
    // curve was calculated at the finer resolution.
    const auto oddRow = [](const ChartPoint &p) { return p.y % 2 != 0; };
    EXPECT_TRUE(std::any_of(distance.begin(), distance.end(), oddRow))
        << "the curve only on even rows: an enlarged picture";

    EXPECT_EQ(chart.clientWidth, 400);
    EXPECT_EQ(chart.accEndX, accEnd);
    ASSERT_TRUE(chart.ReadoutAt(200).has_value());
    EXPECT_EQ(chart.ReadoutAt(200)->time, readout->time);
}

TEST_F(CoreChart, ColorSetsChangeColorsOnly)
{
    chart.HandOverProfile(Profile(), "");
    chart.ResetStates();
    chart.SetColorSet(1);
    EXPECT_EQ(chart.backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(chart.axisColor, 0u);
    // Colours hold red in the lowest byte, so 0xFF0000 is blue and 0x0000FF is red.
    EXPECT_EQ(chart.curveColor,
              (std::array<std::uint32_t, 4>{0xFF0000u, 0x0000C0u, 0x0000FFu, 0x00FF00u}));
    EXPECT_EQ(chart.OtherColorSet(), 0);
    EXPECT_EQ(ProfileChart::ColorSetChoiceText(chart.OtherColorSet()), "use colorset 0 [standard]");
    EXPECT_EQ(chart.curveVisible, (std::array<int, 4>{0, 1, 1, 0}));
    EXPECT_EQ(chart.curvePenWidth, (std::array<int, 4>{1, 3, 3, 1}));
    chart.SetColorSet(0);
    EXPECT_EQ(chart.backgroundColor, 0xFF0000u);
    EXPECT_EQ(chart.curveColor,
              (std::array<std::uint32_t, 4>{0xC0C0C0u, 0x00FFFFu, 0x0000FFu, 0x00FF00u}));
    EXPECT_EQ(ProfileChart::ColorSetChoiceText(chart.OtherColorSet()), "use colorset 1");
    // Any number other than 1 is the standard set, kept as given.
    chart.SetColorSet(7);
    EXPECT_EQ(chart.backgroundColor, 0xFF0000u);
    EXPECT_EQ(chart.colorSet, 7);
}

TEST_F(CoreChart, StatesFollowTheBoxes)
{
    chart.ResetStates();
    EXPECT_EQ(chart.timeMarkers, 0);
    const bool visible[] = {false, true, true, false};
    for (int curve = 0; curve < CurveCount; ++curve) {
        SCOPED_TRACE(curve);
        EXPECT_EQ(chart.IsCurveVisible(curve), visible[curve]);
        EXPECT_EQ(chart.IsCurveHighlighted(curve), visible[curve]);
        chart.SetCurveVisible(curve, !visible[curve]);
        chart.SetCurveHighlighted(curve, !visible[curve]);
        EXPECT_EQ(chart.IsCurveVisible(curve), !visible[curve]);
        // The highlight was just inverted, so a curve that began highlighted now has the thin pen
        // of 1 and the others have the wide pen of 3.
        EXPECT_EQ(chart.curvePenWidth[static_cast<std::size_t>(curve)], visible[curve] ? 1 : 3);
    }
    // These are the nearest indexes on either side of the valid range. Setting them must do
    // nothing, and asking for them gives false.
    for (const int outside : {-1, CurveCount}) {
        chart.SetCurveVisible(outside, true);
        chart.SetCurveHighlighted(outside, true);
        EXPECT_FALSE(chart.IsCurveVisible(outside));
        EXPECT_FALSE(chart.IsCurveHighlighted(outside));
    }
    chart.SetTimeMarkers(true);
    EXPECT_EQ(chart.timeMarkers, 1);
}

struct ReadoutTextCase {
    int x;
    std::size_t sample;
    bool atEnd;
};

// The readout divides by the client width, and from the end of the time axis
// on shows the total time with the last sample.
TEST_F(CoreChart, ReadoutShowsTheSampleUnderThePointer)
{
    chart.HandOverProfile(Profile(), "");
    const int n = Profile().SampleCount;
    const ReadoutTextCase cases[] = {
        {0, 0, false},
        {200, static_cast<std::size_t>(n * 196 / 400), false},
        {396, static_cast<std::size_t>(n), true},
        {1999, static_cast<std::size_t>(n), true},
    };
    for (const ReadoutTextCase &c : cases) {
        SCOPED_TRACE(c.x);
        const std::optional<ChartReadout> readout = chart.ReadoutAt(c.x);
        ASSERT_TRUE(readout.has_value());
        const double time = c.atEnd ? Profile().TotalTime : Profile().SampleTime[c.sample];
        EXPECT_EQ(readout->time, FormatFixed(time, 4));
        EXPECT_EQ(readout->values[0], FormatFixed(Profile().SampleJerk[c.sample], 0));
        EXPECT_EQ(readout->values[1], FormatFixed(Profile().SampleAcceleration[c.sample], 0));
        EXPECT_EQ(readout->values[2], FormatFixed(Profile().SampleVelocity[c.sample], 6));
        EXPECT_EQ(readout->values[3], FormatFixed(Profile().SampleDistance[c.sample], 6));
    }
    EXPECT_EQ(chart.ReadoutAt(0)->time, "0.0000");
    EXPECT_EQ(chart.ReadoutAt(396)->time, "0.2632");
    EXPECT_EQ(chart.ReadoutAt(396)->values[3], "200.000000");
    // The range ends at 2000 whatever the client width of 400, so a pointer far right of the chart
    // still reads the last sample, as the case 1999 shows.
    EXPECT_FALSE(chart.ReadoutAt(2000).has_value());
    EXPECT_FALSE(chart.ReadoutAt(-1).has_value());
}

TEST(CoreChartReadout, NeedsTheSampleInEveryArray)
{
    ProfileSeries series;
    series.SampleCount = 2;
    EXPECT_FALSE(ComputeChartReadout(series, 10, 100).has_value());
    for (auto *array : {&series.SampleTime, &series.SampleJerk, &series.SampleAcceleration,
                        &series.SampleVelocity})
        array->assign(4, 1.5);
    // The distance array has one entry, so index 0 can be read at x 0, but x 99 needs a later
    // index and must give no readout, although the other four arrays are long enough.
    series.SampleDistance.assign(1, 2.0);
    EXPECT_TRUE(ComputeChartReadout(series, 0, 100).has_value());
    EXPECT_FALSE(ComputeChartReadout(series, 99, 100).has_value());
}

TEST(CoreChartColors, HexTextsAreRedGreenBlue)
{
    EXPECT_EQ(ColorHexText(RGB(0, 0, 255)), "#0000ff");
    EXPECT_EQ(ColorHexText(RGB(192, 0, 0)), "#c00000");
    EXPECT_EQ(ColorHexText(RGB(1, 35, 171)), "#0123ab");
}

} // namespace
