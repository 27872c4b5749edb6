#include "chart/chart_axes.h"

#include "support/recorded_chart_canvas.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using Text = RecordedChartCanvas::Text;

bool Inside(const ChartRect &inner, const ChartRect &outer)
{
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

bool Overlap(const ChartRect &a, const ChartRect &b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// The text drawn that starts at or below the height given.
const Text *FindText(const RecordedChartCanvas &canvas, const std::string &text, int fromTop = 0)
{
    for (const Text &drawn : canvas.texts) {
        if (drawn.text == text && drawn.Box().top >= fromTop)
            return &drawn;
    }
    return nullptr;
}

// Twice the centre, to compare without rounding.
int DoubleCentreX(const ChartRect &box) { return 2 * box.left + box.width; }
int DoubleCentreY(const ChartRect &box) { return 2 * box.top + box.height; }

// A move of one second: a quarter accelerating, half at speed, a quarter
// decelerating.
ProfileSeries QuarterMove(double accTime = 0.25, double constTime = 0.5)
{
    ProfileSeries series;
    series.AccTime = accTime;
    series.ConstTime = constTime;
    series.DecTime = 0.25;
    series.TotalTime = accTime + constTime + 0.25;
    return series;
}

struct AxesCase {
    ChartRect area;
    double totalTime;
    double valueScale;
};

// Whatever the numbers, in areas of a printed plot's sizes: every text inside
// the area and apart from every other, each number centred on its grid line,
// and the grid inside the plot.
TEST(ChartAxes, NumbersStandApartOnTheirGridLines)
{
    const AxesCase cases[] = {
        {{10, 20, 480, 300}, 0.263246, 31622.8},
        {{0, 0, 200, 120}, 0.263246, 1000},
        {{0, 0, 1000, 600}, 10646, 1e308},
        {{40, 0, 300, 200}, 2.5e-5, 1.15741e-5},
        {{0, 0, 480, 300}, 1, 0},
    };
    for (const AxesCase &c : cases) {
        std::ostringstream name;
        name << c.area.width << "x" << c.area.height << ", " << c.totalTime << " s, "
             << c.valueScale;
        SCOPED_TRACE(name.str());
        RecordedChartCanvas canvas;
        const ChartAxes axes = ChartAxes::Fit(canvas, c.area, c.totalTime, c.valueScale);
        axes.DrawGrid(canvas);
        axes.DrawTexts(canvas, "Speed [units/s]", "time [s]", 0);

        const ChartLayout &layout = axes.Layout();
        EXPECT_TRUE(Inside({axes.Origin().x, axes.Origin().y, layout.clientWidth,
                            layout.clientHeight},
                           c.area));
        for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
            SCOPED_TRACE(canvas.texts[i].text);
            EXPECT_TRUE(Inside(canvas.texts[i].Box(), c.area));
            for (std::size_t j = i + 1; j < canvas.texts.size(); ++j)
                EXPECT_FALSE(Overlap(canvas.texts[i].Box(), canvas.texts[j].Box()))
                    << canvas.texts[j].text;
        }
        ASSERT_FALSE(axes.ValueTicks().values.empty());
        ASSERT_FALSE(axes.TimeTicks().values.empty());
        EXPECT_EQ(axes.ValueTicks().values.size() % 2, 1u) << "symmetric about 0";
        const int plotLeft = axes.TimeX(0);
        const int plotRight = axes.TimeX(c.totalTime);
        EXPECT_EQ(plotLeft, axes.Origin().x + ChartLayout::PlotLeft);
        EXPECT_EQ(plotRight - plotLeft, c.totalTime > 0 ? layout.plotWidth : 0);
        for (const double value : axes.ValueTicks().values) {
            const int y = axes.ValueCanvasY(value);
            const Text *number = FindText(canvas, FormatGeneral(value));
            ASSERT_NE(number, nullptr) << value;
            EXPECT_LE(std::abs(DoubleCentreY(number->Box()) - 2 * y), 1);
            EXPECT_EQ(number->Box().left + number->Box().width, axes.Origin().x);
        }
        const int belowPicture = axes.Origin().y + layout.clientHeight;
        for (const double time : axes.TimeTicks().values) {
            const Text *number = FindText(canvas, FormatGeneral(time), belowPicture);
            ASSERT_NE(number, nullptr) << time;
            EXPECT_LE(std::abs(DoubleCentreX(number->Box()) - 2 * axes.TimeX(time)), 1);
        }
        const int zeroY = axes.Origin().y + layout.zeroY;
        for (const auto &line : canvas.lines) {
            EXPECT_EQ(line.color, ChartAxes::GridColor);
            for (const ChartPoint point : line.points) {
                EXPECT_GE(point.x, plotLeft);
                EXPECT_LE(point.x, plotLeft + layout.plotWidth);
                EXPECT_GE(point.y, zeroY - layout.halfHeight);
                EXPECT_LE(point.y, zeroY + layout.halfHeight);
            }
        }
        // A line a tick, and the frame.
        EXPECT_EQ(canvas.lines.size(),
                  axes.ValueTicks().values.size() + axes.TimeTicks().values.size() + 1);
        EXPECT_NE(FindText(canvas, "Speed [units/s]"), nullptr);
        EXPECT_NE(FindText(canvas, "time [s]"), nullptr);
    }
}

// Worked out by hand: 480 x 300 leaves 224 pixels for -40000 to 40000, room
// for eight intervals two lines apart: steps of 10000.
TEST(ChartAxes, ValueStepsOfAMeasuredPlot)
{
    RecordedChartCanvas canvas;
    const ChartAxes axes = ChartAxes::Fit(canvas, {0, 0, 480, 300}, 0.263246, 40000);
    EXPECT_EQ(axes.ValueTicks().step, 10000);
    EXPECT_EQ(axes.ValueTicks().values.front(), -40000);
    EXPECT_EQ(axes.ValueTicks().values.back(), 40000);
    // The curve's largest magnitude on the plot's edges, 0 on the zero line.
    EXPECT_EQ(axes.ValueCanvasY(40000),
              axes.Origin().y + axes.Layout().zeroY - axes.Layout().halfHeight);
    EXPECT_EQ(axes.ValueCanvasY(0), axes.Origin().y + axes.Layout().zeroY);
    // The time's numbers take six digits' room each ("0.15" and two more).
    EXPECT_EQ(axes.TimeTicks().step, 0.05);
}

TEST(ChartAxes, PhaseNamesBetweenTheMarkersWhereTheyFit)
{
    {
        RecordedChartCanvas canvas;
        const ProfileSeries series = QuarterMove();
        const ChartAxes axes = ChartAxes::Fit(canvas, {0, 0, 480, 300}, 1, 1);
        axes.DrawPhaseNames(canvas, series, 0);
        ASSERT_EQ(canvas.texts.size(), 3u);
        const double ends[] = {0, 0.25, 0.75, 1};
        const char *names[] = {"ta", "tc", "td"};
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            const Text &name = canvas.texts[i];
            EXPECT_EQ(name.text, names[i]);
            EXPECT_LE(std::abs(DoubleCentreX(name.Box()) -
                               (axes.TimeX(ends[i]) + axes.TimeX(ends[i + 1]))),
                      1);
            // On the line above the picture.
            EXPECT_EQ(name.Box().top + name.Box().height, axes.Origin().y);
        }
    }
    {
        // No constant speed: no tc.
        RecordedChartCanvas canvas;
        const ChartAxes axes = ChartAxes::Fit(canvas, {0, 0, 480, 300}, 0.5, 1);
        axes.DrawPhaseNames(canvas, QuarterMove(0.25, 0), 0);
        ASSERT_EQ(canvas.texts.size(), 2u);
        EXPECT_EQ(canvas.texts[0].text, "ta");
        EXPECT_EQ(canvas.texts[1].text, "td");
    }
    {
        // A phase too short for its name keeps the plot clear.
        RecordedChartCanvas canvas;
        const ChartAxes axes = ChartAxes::Fit(canvas, {0, 0, 480, 300}, 1, 1);
        axes.DrawPhaseNames(canvas, QuarterMove(0.01, 0.74), 0);
        ASSERT_EQ(canvas.texts.size(), 2u);
        EXPECT_EQ(canvas.texts[0].text, "tc");
    }
}

} // namespace
