/*
 * Draws the printed plots onto a canvas that records fills, lines and texts, then checks them by
 * position and colour. The fixture calculates the Mode 1 sample values, hands the profile to a
 * chart and calls DrawReportPlots once per test. Curves are found by their colour and axis numbers
 * by the quadrant they lie in. The checks cover the layout, whether the numbers agree with the
 * curves, the drawing order and the texts' spacing. A last test draws charts that have no profile.
 */
#include "report/report_plots.h"

#include "chart/chart_axes.h"
#include "engine/profile_calculator.h"
#include "support/recorded_chart_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Kind = RecordedChartCanvas::Kind;
using Line = RecordedChartCanvas::Line;
using Text = RecordedChartCanvas::Text;

// The four plots share this area in two columns and two rows, so 500 and 320, its halves, are
// written out in the checks below. Changing the size means changing those numbers too.
constexpr ChartRect kArea{0, 0, 1000, 640};
constexpr std::uint32_t kWhite = RGB(255, 255, 255);

// The comparisons are strict, so boxes that merely touch do not overlap: one from 0 with width 10
// and one from 10 give 10 < 10, which is false.
bool Overlap(const ChartRect &a, const ChartRect &b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

class ReportPlots : public ::testing::Test
{
  protected:
    // The calculation has to succeed before its series is handed over. A failed ASSERT here keeps
    // GoogleTest from running the test's body, so no test reads an empty canvas.
    void SetUp() override
    {
        calculator.SetSampleValuesMode1();
        ASSERT_EQ(calculator.CalculateMode1(), 1);
        chart.ResetStates();
        chart.HandOverProfile(calculator.ProfileSeries, calculator.Remark);
        DrawReportPlots(canvas, kArea, chart);
    }

    // The one curve drawn in the colour: the printed plots use the white set.
    const Line &Curve(int curve) const
    {
        const std::uint32_t color = ChartColorSet(1).curves[static_cast<std::size_t>(curve)];
        const Line *found = nullptr;
        for (const Line &line : canvas.lines) {
            if (line.color == color) {
                // A second line in the same colour would make it unclear which one is the curve,
                // so it is reported instead of silently replacing the first.
                EXPECT_EQ(found, nullptr) << "one line of colour " << color;
                found = &line;
            }
        }
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // The value axis's number in the plot of the quadrant the point lies in:
    // left of the plot.
    const Text *ValueNumber(const std::string &number, ChartPoint inPlot) const
    {
        // The same number, "0" for instance, can stand at several plots. The box must share the
        // point's column and row and must end at or before the point's x.
        for (const Text &text : canvas.texts) {
            const ChartRect box = text.Box();
            if (text.text == number && (box.left < 500) == (inPlot.x < 500) &&
                (box.top < 320) == (inPlot.y < 320) && box.left + box.width <= inPlot.x)
                return &text;
        }
        return nullptr;
    }

    ProfileCalculator calculator;
    ProfileChart chart;
    RecordedChartCanvas canvas;
};

TEST_F(ReportPlots, EachCurveInAPlotOfItsOwn)
{
    ASSERT_FALSE(canvas.fills.empty());
    // The first thing drawn is a white fill over the full width; anything drawn before it would be
    // covered.
    EXPECT_EQ(canvas.order.front(), Kind::Fill);
    EXPECT_EQ(canvas.fills.front().rect.width, kArea.width);
    EXPECT_EQ(canvas.fills.front().color, kWhite);
    // In the order of the curve numbers, 0 to 3, which index this array and the colour set alike.
    const char *titles[] = {"Jerk [units/s\xB3]", "Acceleration [units/s\xB2]", "Speed [units/s]",
                            "Distance [units]"};
    for (int curve = 0; curve < CurveCount; ++curve) {
        SCOPED_TRACE(titles[curve]);
        const Line &line = Curve(curve);
        EXPECT_EQ(line.width, ProfileChart::HighlightPenWidth);
        // Jerk and acceleration above, speed and distance below.
        for (const ChartPoint point : line.points) {
            // Odd curves lie in the right column and curves from 2 on in the lower row: curve 2,
            // the speed, is at the lower left.
            EXPECT_EQ(point.x >= 500, curve % 2 == 1);
            EXPECT_EQ(point.y >= 320, curve >= 2);
        }
        const auto title = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                        [&](const Text &text) { return text.text == titles[curve]; });
        ASSERT_NE(title, canvas.texts.end());
        EXPECT_EQ(title->baselineLeft.x >= 500, curve % 2 == 1);
    }
    // Each of these names appears four times in all, matching the number of plots.
    for (const char *name : {"ta", "tc", "td", "time [s]"}) {
        EXPECT_EQ(std::count_if(canvas.texts.begin(), canvas.texts.end(),
                                [&](const Text &text) { return text.text == name; }),
                  4)
            << name;
    }
    // The chart's own phase labels would cover the curves' lower halves.
    for (const Text &text : canvas.texts)
        EXPECT_EQ(text.text.find("- t"), std::string::npos) << text.text;
}

// The move ends at rest at its distance (200) and reaches its speed (1000):
// the curves meet the grid lines of those numbers, and start on the zero line.
TEST_F(ReportPlots, TheNumbersReadOffTheCurves)
{
    const Line &distance = Curve(3);
    const Line &speed = Curve(2);
    struct Reading {
        const Line &line;
        ChartPoint point;
        const char *number;
    };
    // On the canvas y grows downwards, so the smallest y is the highest point.
    const int topOfSpeed =
        std::min_element(speed.points.begin(), speed.points.end(),
                         [](ChartPoint a, ChartPoint b) { return a.y < b.y; })
            ->y;
    // The 1000 is read at the curve's first x and its highest y. That need not be a point of the
    // curve, but it lies just where the value axis should carry the number.
    const Reading readings[] = {
        {distance, distance.points.back(), "200"},
        {distance, distance.points.front(), "0"},
        {speed, {speed.points.front().x, topOfSpeed}, "1000"},
        {speed, speed.points.front(), "0"},
    };
    for (const Reading &reading : readings) {
        SCOPED_TRACE(reading.number);
        const Text *number = ValueNumber(reading.number, reading.point);
        ASSERT_NE(number, nullptr);
        const ChartRect box = number->Box();
        // Compares the middle of the number with the point's height, doubled to stay in whole
        // numbers. A box from 93 with height 15 gives 201, and a point at 100 gives 200: half a
        // pixel apart, which is allowed.
        EXPECT_LE(std::abs(2 * box.top + box.height - 2 * reading.point.y), 1);
        // A grid line counts if it is level, at exactly the point's height, and reaches across the
        // point's x.
        const bool gridLine = std::any_of(canvas.lines.begin(), canvas.lines.end(), [&](const Line &l) {
            return l.color == ChartAxes::GridColor && l.points.size() == 2 &&
                   l.points[0].y == reading.point.y && l.points[1].y == reading.point.y &&
                   l.points[0].x <= reading.point.x && l.points[1].x >= reading.point.x;
        });
        EXPECT_TRUE(gridLine);
    }
}

// Each plot's grid lies on its white background, under the chart's axes,
// markers and curve; no text covers another.
TEST_F(ReportPlots, GridUnderTheCurvesAndTextsApart)
{
    // The order list holds only the kinds, so these two count along to find the matching entries
    // in canvas.lines and canvas.fills.
    std::size_t line = 0;
    std::size_t fill = 0;
    int backgrounds = 0;
    // Stops one short of the end because the entry behind a fill is looked at.
    for (std::size_t i = 0; i + 1 < canvas.order.size(); ++i) {
        if (canvas.order[i] == Kind::Line)
            ++line;
        if (canvas.order[i] != Kind::Fill)
            continue;
        const RecordedChartCanvas::Fill &filled = canvas.fills[fill++];
        // Leaves out the fill of the whole area, which is the first, and coloured or narrow ones;
        // what remains are the plots' backgrounds.
        if (fill == 1 || filled.color != kWhite || filled.rect.width < 100)
            continue;
        ++backgrounds;
        ASSERT_EQ(canvas.order[i + 1], Kind::Line);
        // Lines are counted as they are passed, so at a fill this index already means the next
        // line to be drawn.
        EXPECT_EQ(canvas.lines[line].color, ChartAxes::GridColor);
    }
    EXPECT_EQ(backgrounds, CurveCount);
    for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a text with itself.
        for (std::size_t j = i + 1; j < canvas.texts.size(); ++j)
            EXPECT_FALSE(Overlap(canvas.texts[i].Box(), canvas.texts[j].Box()))
                << canvas.texts[i].text << " / " << canvas.texts[j].text;
    }
}

TEST(ReportPlotsWithoutProfile, SayThatThereIsNone)
{
    ProfileChart chart;
    // The chart is kept over both rounds, so the order matters: first it has been given nothing,
    // then a failure. The canvas is new each time.
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "after a failed calculation" : "before any");
        if (failed)
            chart.HandOverFailure("r");
        RecordedChartCanvas canvas;
        DrawReportPlots(canvas, kArea, chart);
        // Comparing the whole order shows that no axes, grid or curves are drawn beside the
        // message.
        EXPECT_EQ(canvas.order, (std::vector<Kind>{Kind::Fill, Kind::Text}));
        EXPECT_EQ(canvas.fills[0].color, kWhite);
        EXPECT_EQ(canvas.texts[0].text, NoProfileToPlot);
    }
}

} // namespace
