/*
 * Feeds calculated motion profiles to the chart and checks single pixels of the picture it draws,
 * then checks the image files made from the same drawing. The calculator fills its series, Show
 * hands that series to the chart, computes the scales and redraws, and Pixel and RowsOf read the
 * result. The order in Show matters, since the scales come from the series and the drawing uses
 * both. Pixel positions are exact and hold for a client area of 400 x 300.
 */
#include "diagram/profile_chart.h"

#include "diagram/chart_image_file.h"
#include "engine/profile_calculator.h"
#include "platform/save_file_dialog.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compared exactly with the drawn pixels. In colour set 0 blue is the background, white the axes
// and markers, red the speed curve and yellow the acceleration curve.
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// A chart with a 400 x 300 client area showing a calculated profile.
struct ChartFixture : ::testing::Test {
    ChartFixture()
    {
        calculator.SetSampleValuesMode1();
        calculator.SetSampleValuesMode2();
        // The widget's size includes its frame on both sides, so the frame is added to make the
        // client area, and with it the picture, exactly 400 x 300.
        const int frame = chart.frameWidth();
        chart.resize(400 + 2 * frame, 300 + 2 * frame);
        chart.timeMarkers = 0;
    }
    // Shows one curve alone, so that no other curve can cover its pixels; -1 hides all four and
    // leaves the axes and, if switched on, the markers.
    void Show(int visibleCurve)
    {
        chart.curveVisible = {0, 0, 0, 0};
        if (visibleCurve >= 0)
            chart.curveVisible[static_cast<std::size_t>(visibleCurve)] = 1;
        chart.SetSeries(calculator.ProfileSeries);
        chart.SetDataValid(1);
        chart.ComputeScales();
        chart.Redraw();
    }
    QColor Pixel(int x, int y) const { return chart.Picture().pixelColor(x, y); }
    // The rows in which column x shows the colour.
    std::vector<int> RowsOf(int x, const QColor &color) const
    {
        std::vector<int> rows;
        for (int y = 0; y < chart.Picture().height(); ++y) {
            if (Pixel(x, y) == color)
                rows.push_back(y);
        }
        return rows;
    }

    // Declared before the chart and so destroyed after it, because the chart refers to this
    // object's series.
    ProfileCalculator calculator;
    CProfileChart chart;
};

TEST_F(ChartFixture, IsPlainBlueBeforeAnyProfile)
{
    // Set 1 has a white background once a profile is shown; without one the picture is blue even
    // with this set. The point (4, 150) is where the two white axes would cross.
    chart.SetColorSet(1);
    chart.Redraw();
    ASSERT_EQ(chart.Picture().size(), QSize(400, 300));
    for (const QPoint &p : {QPoint(0, 0), QPoint(4, 150), QPoint(200, 150), QPoint(399, 299)})
        EXPECT_EQ(Pixel(p.x(), p.y()), kBlue);
}

TEST_F(ChartFixture, AxesAndArrowLieOnTheirPixels)
{
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    Show(-1);
    // The plot keeps 4 pixels free on each side: 400 - 8 = 392 and 300 - 8 = 292. The zero line is
    // at 292 / 2 + 4 = 150, and a curve can reach 146 rows above or below it.
    EXPECT_EQ(chart.plotWidth, 392);
    EXPECT_EQ(chart.plotHeight, 292);
    EXPECT_EQ(chart.zeroY, 150);
    EXPECT_EQ(chart.halfHeight, 146);
    // Time axis from x = 2 up to, not including, plotWidth + 4.
    EXPECT_EQ(Pixel(1, 150), kBlue);
    EXPECT_EQ(Pixel(2, 150), kWhite);
    EXPECT_EQ(Pixel(395, 150), kWhite);
    EXPECT_EQ(Pixel(396, 150), kBlue);
    // Value axis at x = 4 from y = 2 up to, not including, plotHeight + 4.
    EXPECT_EQ(Pixel(4, 1), kBlue);
    EXPECT_EQ(Pixel(4, 2), kWhite);
    EXPECT_EQ(Pixel(4, 295), kWhite);
    EXPECT_EQ(Pixel(4, 296), kBlue);
    // Arrow head (0, 8) - (4, 2) - (8, 8), the last point left out.
    EXPECT_EQ(Pixel(0, 8), kWhite);
    EXPECT_EQ(Pixel(8, 8), kBlue);
    // Halfway down the right stroke of the arrow, from (4, 2) to (8, 8).
    EXPECT_EQ(Pixel(6, 5), kWhite);
}

TEST_F(ChartFixture, CurvesReachTheirLargestMagnitudeAtTheAxisEnds)
{
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    Show(2); // speed: 1000 units/s held in the middle of the move
    // The largest speed uses the full half height, 150 - 146 = 4. Column 200 is the middle of the
    // plot, (200 - 4) / 392 = 0.5, where the speed is constant, so the line is a single row thick.
    EXPECT_EQ(RowsOf(200, kRed), std::vector<int>{4});
    // A deceleration twice the acceleration scales the acceleration curve by it.
    calculator.Decceleration = 80000;
    calculator.DecJerk = 4000000;
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    Show(1);
    // The scale is the largest magnitude of either sign. Here it comes from the negative peak,
    // which therefore lands on row 150 + 146 = 296 and never below it.
    EXPECT_EQ(chart.scales.scale[1], -chart.scales.minValue[1]);
    bool reachesBottom = false;
    // Searches the whole plot width, because the test does not fix the column in which the peak
    // lies.
    for (int x = 4; x < 396; ++x)
        reachesBottom = reachesBottom || Pixel(x, 296) == kYellow;
    EXPECT_TRUE(reachesBottom);
    for (int x = 0; x < 400; ++x)
        ASSERT_NE(Pixel(x, 297), kYellow) << "x " << x;
}

TEST_F(ChartFixture, HighlightedCurvesAreThreePixelsWide)
{
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    chart.curvePenWidth[2] = 3;
    Show(2);
    // A pen of width 3 adds one row on each side of row 4.
    EXPECT_EQ(RowsOf(200, kRed), (std::vector<int>{3, 4, 5}));
}

TEST_F(ChartFixture, MarkersStandAtTheEndsOfThePhases)
{
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    chart.timeMarkers = 1;
    Show(-1);
    const ProfileSeries &p = calculator.ProfileSeries;
    // A time maps to its share of the total times the plot width, plus the left margin of 4,
    // truncated to a whole column. With ta = 0.063246 s of 0.263246 s that is 94.18 + 4, so column
    // 98.
    const int accEnd = static_cast<int>(392 * p.AccTime / p.TotalTime + 4);
    const int decStart = static_cast<int>((p.AccTime + p.ConstTime) * 392 / p.TotalTime + 4);
    EXPECT_EQ(chart.accEndX, accEnd);
    EXPECT_EQ(chart.decStartX, decStart);
    EXPECT_EQ(Pixel(accEnd, 2), kWhite);
    EXPECT_EQ(Pixel(accEnd, 100), kWhite);
    EXPECT_EQ(Pixel(decStart, 100), kWhite);
    // Like the value axis, a marker leaves out its end row, plotHeight + 4 = 296.
    EXPECT_EQ(Pixel(accEnd, 296), kBlue);
    EXPECT_EQ(Pixel((accEnd + decStart) / 2, 100), kBlue);
}

TEST_F(ChartFixture, ColorSet1IsWhiteWithBlackAxesAndSet0ComesBack)
{
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    chart.SetColorSet(1);
    Show(0);
    EXPECT_EQ(Pixel(200, 50), kWhite);
    EXPECT_EQ(Pixel(4, 250), QColor(0, 0, 0));
    // The lowest byte is red and the third byte blue, so 0xFF0000 is pure blue and 0x0000C0 a red
    // of 192.
    EXPECT_EQ(chart.curveColor[0], 0xFF0000u); // blue as a colour reference
    EXPECT_EQ(chart.curveColor[1], 0x0000C0u); // dark red
    chart.SetColorSet(0);
    // Changing the colours needs only a redraw; the series and scales set by Show still apply.
    chart.Redraw();
    EXPECT_EQ(Pixel(200, 50), kBlue);
    EXPECT_EQ(chart.curveColor[0], 0xC0C0C0u);
    EXPECT_EQ(chart.curveColor[3], 0x00FF00u);
    EXPECT_EQ(chart.colorSet, 0);
}

// A failed run leaves SampleCount and TotalTime 0 in the series the chart
// refers to; all-zero curves have scale 0.
TEST_F(ChartFixture, EmptyProfilesDrawAxesOnly)
{
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    calculator.Way = 0;
    ASSERT_EQ(calculator.CalculateMode1(), 0);
    // A marker's column is a share of TotalTime, which is 0 here, and Show still declares the data
    // valid, so the drawing itself has to cope with the empty series.
    chart.timeMarkers = 1;
    chart.labels[1] = "- ta= 1.000000 s -";
    Show(2);
    EXPECT_EQ(Pixel(2, 150), kWhite);
    EXPECT_EQ(Pixel(10, 299), kBlue); // no label
    ProfileSeries zeros;
    // The arrays get two more entries than SampleCount. The chart refers to this series, so it has
    // to exist for as long as the chart draws from it.
    zeros.SampleCount = 200;
    zeros.TotalTime = 1;
    for (auto *array : {&zeros.SampleTime, &zeros.SampleJerk, &zeros.SampleAcceleration,
                        &zeros.SampleVelocity, &zeros.SampleDistance})
        array->assign(202, 0.0);
    chart.SetSeries(zeros);
    chart.ComputeScales();
    chart.timeMarkers = 0;
    chart.Redraw();
    // With scale 0 there is no ratio to plot, and the curve runs along row 150 over the time axis.
    EXPECT_EQ(chart.scales.scale[2], 0);
    EXPECT_EQ(Pixel(200, 150), kRed); // along the zero line
}

// The window's picture and both files come from the same drawing.
TEST_F(ChartFixture, ImageFilesHoldThePictureAndItsElements)
{
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    chart.timeMarkers = 1;
    chart.curvePenWidth[2] = 3;
    chart.labels[1] = "- ta= 0.063246 s -";
    chart.labels[3] = "- td= 0.063246 s -";
    Show(2);
    const int accEnd = chart.accEndX;

    const QByteArray png = ChartImageBytes(chart, QSize(400, 300), ChartImageFormat::Png);
    // The decoder may choose another pixel format, and images of different formats do not compare
    // equal, so the picture is brought to 32-bit RGB first.
    const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decoded, chart.Picture());

    const QString svg =
        QString::fromUtf8(ChartImageBytes(chart, QSize(1200, 700), ChartImageFormat::Svg));
    // Drawing at 1200 x 700 puts the markers in other columns; these must not be written back to
    // the chart, whose own picture is still 400 wide.
    EXPECT_EQ(chart.accEndX, accEnd); // another size leaves the window's markers alone
    const auto count = [&svg](const char *pattern) {
        return svg.count(QRegularExpression(QString::fromLatin1(pattern)));
    };
    EXPECT_EQ(count("<polyline "), 3 + 2 + 1); // axes and arrow, markers, speed
    // [^>]* cannot run past the end of a tag, so both attributes have to belong to the same
    // element.
    EXPECT_EQ(count("stroke=\"#ff0000\"[^>]*stroke-width=\"3\""), 1);
    EXPECT_EQ(count(">- ta= 0.063246 s -</text>"), 1);
    EXPECT_EQ(count(">- td= 0.063246 s -</text>"), 1);
    EXPECT_EQ(count("viewBox=\"0 0 1200 700\""), 1);
}

TEST(ChartImageFile, FormatFollowsTheSuffix)
{
    // Case does not matter, only the last suffix counts, and a name without a dot has no suffix.
    EXPECT_EQ(ChartImageFormatOf(QStringLiteral("a/chart.PNG")), ChartImageFormat::Png);
    EXPECT_EQ(ChartImageFormatOf(QStringLiteral("chart.svg")), ChartImageFormat::Svg);
    EXPECT_FALSE(ChartImageFormatOf(QStringLiteral("chart.svg.gif")).has_value());
    EXPECT_FALSE(ChartImageFormatOf(QStringLiteral("png")).has_value());
    // A name typed without suffix in the save dialog takes the chosen filter's.
    EXPECT_EQ(FilterSuffix(QStringLiteral("SVG image (*.svg)")), QStringLiteral("svg"));
    // With several patterns in the filter the first one gives the suffix; a bare * gives none.
    EXPECT_EQ(FilterSuffix(QStringLiteral("PNG image (*.png *.PNG)")), QStringLiteral("png"));
    EXPECT_TRUE(FilterSuffix(QStringLiteral("All files (*)")).isEmpty());
}

} // namespace
