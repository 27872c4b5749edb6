/*
 * Lays numeric axes around the picture of one curve and draws them. Fit() comes first: it measures
 * texts, gives the picture the room they leave and fixes the ticks, and the drawing methods only
 * read that result. Positions are worked out relative to the picture and shifted by its origin to
 * reach the canvas. The order inside Fit() matters, since the value numbers' width sets the
 * picture's left edge and the picture's width sets the time ticks.
 */
#include "chart/chart_axes.h"

#include "text/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels between a text and what it labels.
constexpr int kGap = 4;
// The smallest picture the axes leave, however little room the texts leave.
constexpr int kSmallestPicture = 24;

// In pixels; an empty list gives 0.
int WidestText(const ChartCanvas &canvas, const std::vector<double> &values)
{
    int widest = 0;
    for (const double value : values)
        widest = std::max(widest, canvas.MeasureText(FormatGeneral(value)).width);
    return widest;
}

// Counts characters, not pixels, because TimeTicksAlong reckons in digit widths.
std::size_t LongestText(const std::vector<double> &values)
{
    std::size_t longest = 0;
    for (const double value : values)
        longest = std::max(longest, FormatGeneral(value).size());
    return longest;
}

// The finest ticks of the time whose numbers stand apart along width
// pixels, each number taken as wide as its characters in digits (no
// character of a number is wider than a digit).
AxisTicks TimeTicksAlong(double totalTime, int width, int digitWidth)
{
    // Also catches a time that is not a number; the result is the single tick at 0.
    if (!(totalTime > 0))
        return ComputeAxisTicks(0, 0, 1);
    // Starts with two digit widths per interval and coarsens until each number has its own width
    // plus two digits of space. With 420 pixels, 8-pixel digits and a move of 1 s, most starts at
    // 26: step 0.05 spaces the ticks 21 pixels apart where four characters need 48, so the loop
    // goes on to step 0.1, whose 42 pixels cover the 40 that three characters need.
    for (int most = std::max(1, width / std::max(1, 2 * digitWidth)); most > 1; --most) {
        AxisTicks ticks = ComputeAxisTicks(0, totalTime, most);
        const double spacing = width * ticks.step / totalTime;
        const auto needed = static_cast<double>(LongestText(ticks.values) + 2) * digitWidth;
        if (spacing >= needed)
            return ticks;
    }
    // The coarsest choice is taken without a spacing check. Its step may exceed the move, leaving
    // only the tick at 0: 0.26 s gives step 0.5.
    return ComputeAxisTicks(0, totalTime, 1);
}

void DrawTextAt(ChartCanvas &canvas, const std::string &text, int left, int top,
                std::uint32_t color)
{
    // The canvas wants the baseline, which lies descent pixels above the line's bottom: top 100,
    // height 16 and descent 4 give 112.
    const ChartTextExtent extent = canvas.MeasureText(text);
    canvas.DrawText({left, top + extent.height - extent.descent}, text, color);
}

} // namespace

ChartAxes ChartAxes::Fit(const ChartCanvas &canvas, const ChartRect &area, double totalTime,
                         double valueScale)
{
    ChartAxes axes;
    axes.area = area;
    axes.totalTime = totalTime;
    axes.valueScale = valueScale;
    const ChartTextExtent digit = canvas.MeasureText("0");
    axes.textHeight = digit.height;
    // Above the picture the title and the phases' names, below it the
    // time's numbers and the axis's title.
    const int top = area.top + 2 * digit.height + kGap;
    // Two text lines and a gap above, a gap and two lines below, and one gap spare: an area 400
    // high with 16-pixel lines leaves 324.
    const int pictureHeight =
        std::max(kSmallestPicture, area.height - 4 * digit.height - 3 * kGap);
    // The value numbers stand two lines apart where the height allows; the
    // zero line is always labelled.
    const int halfHeight = ComputeChartLayout(0, pictureHeight).halfHeight;
    // Counted per half and doubled, so both sides of zero get equal room: a picture 324 high has
    // halfHeight 158, and 158 / 32 = 4 gives 8 intervals. The minimum of 2 keeps one for each
    // side.
    const int mostValueIntervals = std::max(2, 2 * (halfHeight / (2 * digit.height)));
    axes.valueTicks = ComputeAxisTicks(-valueScale, valueScale, mostValueIntervals);
    const int left = area.left + WidestText(canvas, axes.valueTicks.values) + kGap;
    // The last time number stands centred on the end of the move.
    const int endHalf = canvas.MeasureText(FormatGeneral(totalTime)).width / 2 + kGap;
    const int pictureWidth = std::max(kSmallestPicture, area.left + area.width - endHalf - left);
    axes.origin = {left, top};
    axes.layout = ComputeChartLayout(pictureWidth, pictureHeight);
    axes.timeTicks = TimeTicksAlong(totalTime, axes.layout.plotWidth, digit.width);
    return axes;
}

int ChartAxes::TimeX(double time) const
{
    // The constant equals layout.plotLeft here, because Fit() never scales the layout.
    const int start = origin.x + ChartLayout::PlotLeft;
    if (!(totalTime > 0))
        return start;
    // As the chart places its markers.
    return start + static_cast<int>(std::trunc(layout.plotWidth * time / totalTime));
}

int ChartAxes::ValueCanvasY(double value) const
{
    return origin.y + ValueY(layout, value, valueScale);
}

void ChartAxes::DrawGrid(ChartCanvas &canvas) const
{
    const int left = TimeX(0);
    const int right = left + layout.plotWidth;
    const int top = origin.y + layout.zeroY - layout.halfHeight;
    const int bottom = origin.y + layout.zeroY + layout.halfHeight;
    for (const double value : valueTicks.values) {
        const int y = ValueCanvasY(value);
        canvas.DrawPolyline({{left, y}, {right, y}}, GridColor, 1);
    }
    for (const double time : timeTicks.values) {
        const int x = TimeX(time);
        canvas.DrawPolyline({{x, top}, {x, bottom}}, GridColor, 1);
    }
    // The first corner is repeated to close the frame; the end pixel a one-pixel line leaves out
    // is already drawn as its start.
    canvas.DrawPolyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}},
                        GridColor, 1);
}

void ChartAxes::DrawTexts(ChartCanvas &canvas, const std::string &title,
                          const std::string &timeTitle, std::uint32_t color) const
{
    DrawTextAt(canvas, title, area.left, area.top, color);
    for (const double value : valueTicks.values) {
        const std::string number = FormatGeneral(value);
        const ChartTextExtent extent = canvas.MeasureText(number);
        // Right-aligned to the picture's edge and centred on the grid line's height.
        DrawTextAt(canvas, number, origin.x - extent.width,
                   ValueCanvasY(value) - extent.height / 2, color);
    }
    const int numbersTop = origin.y + layout.clientHeight + kGap;
    for (const double time : timeTicks.values) {
        const std::string number = FormatGeneral(time);
        DrawTextAt(canvas, number, TimeX(time) - canvas.MeasureText(number).width / 2,
                   numbersTop, color);
    }
    // Ends at the end of the move, one line below the numbers.
    DrawTextAt(canvas, timeTitle,
               TimeX(totalTime) - canvas.MeasureText(timeTitle).width,
               numbersTop + textHeight, color);
}

void ChartAxes::DrawPhaseNames(ChartCanvas &canvas, const ProfileSeries &series,
                               std::uint32_t color) const
{
    const std::optional<TimeMarkers> markers = ComputeTimeMarkers(layout, series);
    if (!markers)
        return;
    const int start = ChartLayout::PlotLeft;
    const int end = ChartLayout::PlotLeft + layout.plotWidth;
    const struct {
        const char *name;
        double time;
        int from;
        int to;
    } phases[] = {{"ta", series.AccTime, start, markers->accEndX},
                  {"tc", series.ConstTime, markers->accEndX, markers->decStartX},
                  {"td", series.DecTime, markers->decStartX, end}};
    // The line directly above the picture; the title stands higher, at the area's top.
    const int top = origin.y - textHeight;
    for (const auto &phase : phases) {
        const int width = canvas.MeasureText(phase.name).width;
        // A name needs a gap on both sides: one 12 pixels wide is left out of a phase shorter than
        // 20.
        if (!(phase.time > 0) || width + 2 * kGap > phase.to - phase.from)
            continue;
        // The marker positions are relative to the picture, so the origin is added only here.
        DrawTextAt(canvas, phase.name, origin.x + (phase.from + phase.to - width) / 2, top, color);
    }
}
