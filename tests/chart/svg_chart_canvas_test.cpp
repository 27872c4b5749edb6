/*
 * Checks the chart canvas that collects its drawing as SVG text, first with single elements and
 * then with a whole chart. The tests draw, take the finished document and pick elements out of it
 * by name, in document order. Text widths come from a measuring function handed to the canvas, so
 * label positions do not depend on installed fonts.
 */
#include "chart/svg_chart_canvas.h"

#include "chart/profile_chart.h"
#include "engine/profile_calculator.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Texts 7 pixels per character wide, 14 high with 3 below the baseline.
ChartTextExtent MeasureSevenWide(const std::string &text)
{
    return {7 * static_cast<int>(text.size()), 14, 3};
}

std::vector<std::string> Elements(const std::string &document, const std::string &name)
{
    std::vector<std::string> found;
    // The space or bracket after the name keeps longer element names out. A match runs to the end
    // of its line, so this relies on the canvas writing one element per line. The regex needs a
    // name of its own, because the iterator refers to it while searching.
    const std::regex element("<" + name + "[ >][^\n]*");
    for (auto it = std::sregex_iterator(document.begin(), document.end(), element);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

TEST(SvgChartCanvas, WritesEachElementWithItsPixelsColourAndPen)
{
    SvgChartCanvas canvas(120, 80, "DejaVu Sans", 11, MeasureSevenWide);
    canvas.FillRect({0, 0, 120, 80}, RGB(0, 0, 255));
    canvas.DrawPolyline({{4, 2}, {4, 76}}, RGB(255, 255, 255), 1);
    canvas.DrawPolyline({{4, 40}, {10, 30}, {20, 35}}, RGB(255, 255, 0), 3);
    // The text holds the characters that XML needs escaped and a Latin-1 superscript three, which
    // must become the two UTF-8 bytes C2 B3 in the document.
    canvas.DrawText({4, 77}, "a<b & \"c\" \xB3", RGB(255, 255, 255));
    const std::string document = canvas.Document();
    EXPECT_NE(document.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" "
                            "height=\"80\" viewBox=\"0 0 120 80\">"),
              std::string::npos);
    EXPECT_EQ(Elements(document, "rect"),
              std::vector<std::string>{
                  "<rect x=\"0\" y=\"0\" width=\"120\" height=\"80\" fill=\"#0000ff\"/>"});
    const std::vector<std::string> lines = Elements(document, "polyline");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("stroke=\"#ffffff\" stroke-width=\"1\""), std::string::npos);
    // Line points are moved by half a pixel to the pixel's centre, so 4,2 becomes 4.5,2.5.
    // Rectangles and text positions stay whole numbers.
    EXPECT_NE(lines[0].find("points=\"4.5,2.5 4.5,76.5\""), std::string::npos);
    EXPECT_NE(lines[1].find("stroke=\"#ffff00\" stroke-width=\"3\""), std::string::npos);
    EXPECT_NE(lines[1].find("points=\"4.5,40.5 10.5,30.5 20.5,35.5\""), std::string::npos);
    EXPECT_EQ(Elements(document, "text"),
              std::vector<std::string>{
                  "<text x=\"4\" y=\"77\" fill=\"#ffffff\" font-family=\"DejaVu Sans\" "
                  "font-size=\"11px\" xml:space=\"preserve\">a&lt;b &amp; &quot;c&quot; "
                  "\xC2\xB3</text>"});
    EXPECT_EQ(document.substr(document.size() - 7), "</svg>\n");
}

// The chart drawn onto the SVG holds what it draws onto pixels: the
// background, three axis lines, the visible curves and the labels placed by
// the measure given.
TEST(SvgChartCanvas, CarriesTheWholeChart)
{
    ProfileCalculator calculator;
    calculator.SetSampleValuesMode1();
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    ProfileChart chart;
    chart.ResetStates();
    chart.SetTimeMarkers(true);
    // The chart was never given a size of its own; the layout passed to DrawPicture below is
    // enough. The markers switched on before the handover stay on.
    chart.HandOverProfile(calculator.ProfileSeries, calculator.Remark);
    const ChartLayout layout = ComputeChartLayout(400, 300);
    SvgChartCanvas canvas(400, 300, "sans-serif", 11, MeasureSevenWide);
    chart.DrawPicture(canvas, layout);
    const std::string document = canvas.Document();

    // Axes, arrow and two markers, then acceleration and speed.
    const std::vector<std::string> lines = Elements(document, "polyline");
    ASSERT_EQ(lines.size(), 7u);
    for (int curve : {1, 2}) {
        // Five lines come before the curves, so curve 1 is at index 5 and curve 2 at index 6.
        const std::string &line = lines[static_cast<std::size_t>(4 + curve)];
        SCOPED_TRACE(line);
        EXPECT_NE(line.find(ColorHexText(chart.curveColor[static_cast<std::size_t>(curve)])),
                  std::string::npos);
        EXPECT_NE(line.find("stroke-width=\"3\""), std::string::npos);
        EXPECT_NE(line.find("points=\"4.5," + std::to_string(layout.zeroY) + ".5 "),
                  std::string::npos);
    }
    const std::vector<std::string> texts = Elements(document, "text");
    ASSERT_EQ(texts.size(), 3u);
    // The deceleration time ends at the right edge: its width by the measure.
    const std::string &decTime = texts[2];
    // A label of 18 characters is 126 pixels wide and so begins at x 274.
    const auto width = 7 * static_cast<int>(chart.labels[3].size());
    EXPECT_NE(decTime.find("x=\"" + std::to_string(400 - width) + "\""), std::string::npos)
        << decTime;
    // The label contains nothing that XML escapes, so it can be searched for as it is.
    EXPECT_NE(decTime.find(chart.labels[3]), std::string::npos);
}

} // namespace
