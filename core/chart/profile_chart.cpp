/*
 * Keeps the state of a motion diagram and draws it as fills, lines and texts on a canvas. A
 * handover stores the labels, the texts and a pointer to the series, then derives the curve
 * scales; ComputeLayout separately stores the client size that Layout, Draw and ReadoutAt rely on.
 * DrawPicture paints from back to front and changes no member, while Draw also remembers the
 * marker positions. The series is borrowed, so it must stay alive while the chart points to it,
 * and the scales have to be computed again when its contents change.
 */
#include "chart/profile_chart.h"

#include "text/number_text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// In Windows-1252 the bytes B3 and B2 are the superscript three and two. The order must match the
// curve numbers, since HandOver stores the name of curve n as text n + 1.
const char *const kCurveNames[CurveCount] = {" Jerk   [units/s\xB3]",
                                             " Acceleration   [units/s\xB2]", " Speed   [units/s]",
                                             " Distance   [units]"};

// "- ta= 0.063246 s -"; empty for a phase that takes no time.
std::string PhaseLabel(const char *name, double time)
{
    // Testing for greater than zero makes a negative or NaN time give an empty label too, which
    // drawLabel then skips.
    return time > 0 ? "- " + std::string(name) + "= " + FormatFixed(time, 6) + " s -"
                    : std::string();
}

// The part of a label's width that sits on its anchor x.
enum class LabelAnchor { Left, Centre, Right };

// Guards the casts to std::size_t in the curve setters and getters, where a negative number would
// turn into a huge index.
bool IsCurve(int curve) { return curve >= 0 && curve < CurveCount; }

} // namespace

ProfileChart::ProfileChart() { SetColorSet(0); }

void ProfileChart::HandOverProfile(const ProfileSeries &profile, const std::string &remark)
{
    HandOver(&profile, remark);
}

void ProfileChart::HandOverFailure(const std::string &remark) { HandOver(nullptr, remark); }

void ProfileChart::HandOver(const ProfileSeries *profile, const std::string &remark)
{
    labels[1] = profile ? PhaseLabel("ta", profile->AccTime) : std::string();
    labels[2] = profile ? PhaseLabel("tc", profile->ConstTime) : std::string();
    labels[3] = profile ? PhaseLabel("td", profile->DecTime) : std::string();
    if (profile)
        SetSeries(*profile);
    else
        ClearSeries();
    // Set after a failure as well: it says that a result was handed over, while the null series
    // tells DrawPicture to leave out the curves.
    SetDataValid(1);
    SetText(0, "JAVS profile - " + remark);
    for (int curve = 0; curve < CurveCount; ++curve)
        SetText(curve + 1, kCurveNames[curve]);
    labels[0] = "time [s]";
    // Has to follow SetSeries or ClearSeries because it reads the series pointer; without a series
    // the scales return to their defaults.
    ComputeScales();
}

void ProfileChart::ResetStates()
{
    timeMarkers = 0;
    curveVisible = {0, 1, 1, 0};
    curvePenWidth = {1, HighlightPenWidth, HighlightPenWidth, 1};
}

void ProfileChart::SetText(int index, std::string text)
{
    // The lower bound matters as much as the upper one, since a negative index would become a huge
    // one in the cast.
    if (index >= 0 && index < static_cast<int>(texts.size()))
        texts[static_cast<std::size_t>(index)] = std::move(text);
}

void ProfileChart::SetColorSet(int set)
{
    const ChartColors &colors = ChartColorSet(set);
    backgroundColor = colors.background;
    curveColor = colors.curves;
    axisColor = colors.axis;
    colorSet = set;
}

void ProfileChart::ComputeScales()
{
    scales = series ? ComputeChartScales(*series) : ChartScales();
}

void ProfileChart::ComputeLayout(int width, int height)
{
    const ChartLayout layout = ComputeChartLayout(width, height);
    clientWidth = layout.clientWidth;
    clientHeight = layout.clientHeight;
    plotWidth = layout.plotWidth;
    plotHeight = layout.plotHeight;
    zeroY = layout.zeroY;
    halfHeight = layout.halfHeight;
}

void ProfileChart::SetCurveVisible(int curve, bool visible)
{
    if (IsCurve(curve))
        curveVisible[static_cast<std::size_t>(curve)] = visible ? 1 : 0;
}

bool ProfileChart::IsCurveVisible(int curve) const
{
    return IsCurve(curve) && curveVisible[static_cast<std::size_t>(curve)] == 1;
}

void ProfileChart::SetCurveHighlighted(int curve, bool highlighted)
{
    // The pen width is the only record of the highlight; IsCurveHighlighted reads it back as a
    // width above 1.
    if (IsCurve(curve))
        curvePenWidth[static_cast<std::size_t>(curve)] = highlighted ? HighlightPenWidth : 1;
}

bool ProfileChart::IsCurveHighlighted(int curve) const
{
    return IsCurve(curve) && curvePenWidth[static_cast<std::size_t>(curve)] > 1;
}

std::string ProfileChart::ColorSetChoiceText(int set)
{
    return set == 1 ? "use colorset 1" : "use colorset 0 [standard]";
}

std::string ProfileChart::TotalTimeText() const
{
    if (!series)
        return {};
    return "t=" + FormatShown(series->TotalTime, 3) + "s [" + FormatInt(series->SampleCount) + "]";
}

std::optional<ChartReadout> ProfileChart::ReadoutAt(int x) const
{
    if (!series)
        return std::nullopt;
    // Uses the width stored by ComputeLayout, not that of a layout passed directly to DrawPicture,
    // so x must refer to the stored client area.
    return ComputeChartReadout(*series, x, clientWidth);
}

// Worked out anew from the stored client size, so changing plotWidth, zeroY or the other derived
// members does not affect drawing.
ChartLayout ProfileChart::Layout() const { return ComputeChartLayout(clientWidth, clientHeight); }

void ProfileChart::Draw(ChartCanvas &canvas)
{
    // When no markers are drawn, both members keep their previous values.
    if (const std::optional<TimeMarkers> markers = DrawPicture(canvas, Layout())) {
        accEndX = markers->accEndX;
        decStartX = markers->decStartX;
    }
}

std::optional<TimeMarkers> ProfileChart::DrawPicture(ChartCanvas &canvas,
                                                     const ChartLayout &layout) const
{
    const ChartRect client{0, 0, layout.clientWidth, layout.clientHeight};
    if (dataValid != 1) {
        canvas.FillRect(client, kChartEmptyBlue);
        return std::nullopt;
    }
    // This has to stay the first drawing call: PlacedChartCanvas inserts its underlay after the
    // first fill.
    canvas.FillRect(client, backgroundColor);
    const std::optional<TimeMarkers> markers = DrawAxes(canvas, layout);
    if (series) {
        for (int curve = 0; curve < CurveCount; ++curve) {
            if (curveVisible[static_cast<std::size_t>(curve)] == 1)
                DrawCurve(canvas, layout, curve);
        }
    }
    // Drawn after the curves, so that the label boxes cover any curve running behind the text.
    // Without markers there are no phase labels either.
    if (markers)
        DrawTimeLabels(canvas, layout, *markers);
    return markers;
}

std::optional<TimeMarkers> ProfileChart::DrawAxes(ChartCanvas &canvas,
                                                  const ChartLayout &layout) const
{
    const int axisEnd = plotLeft + layout.plotHeight;
    canvas.DrawPolyline({{axisTop, layout.zeroY}, {layout.plotWidth + plotLeft, layout.zeroY}},
                        axisColor, axisPenWidth);
    canvas.DrawPolyline({{plotLeft, axisTop}, {plotLeft, axisEnd}}, axisColor, axisPenWidth);
    // The arrowhead is one line with its tip at the top of the vertical axis; y grows downwards,
    // so both legs end below the tip.
    canvas.DrawPolyline({{0, arrowSize}, {plotLeft, axisTop}, {arrowSize, arrowSize}}, axisColor,
                        axisPenWidth);
    if (timeMarkers != 1 || !series)
        return std::nullopt;
    const std::optional<TimeMarkers> markers = ComputeTimeMarkers(layout, *series);
    if (!markers)
        return std::nullopt;
    for (const int x : {markers->accEndX, markers->decStartX})
        canvas.DrawPolyline({{x, axisTop}, {x, axisEnd}}, axisColor, axisPenWidth);
    return markers;
}

void ProfileChart::DrawCurve(ChartCanvas &canvas, const ChartLayout &layout, int curve) const
{
    const auto k = static_cast<std::size_t>(curve);
    const std::vector<double> &samples = CurveSamples(*series, curve);
    // The last usable index: with SampleCount 1000 and 1002 entries it is min(1000, 1001) = 1000.
    // An empty vector gives -1, so the loop is skipped and only the starting point remains.
    const int count = std::min(series->SampleCount, static_cast<int>(samples.size()) - 1);
    std::vector<ChartPoint> points;
    points.reserve(static_cast<std::size_t>(std::max(count, 0)) + 1);
    // The curve starts on the zero line at the vertical axis; sample 0 is not read.
    points.push_back({plotLeft, layout.zeroY});
    // SampleX gets the full SampleCount even when count is smaller, so a short vector ends the
    // curve early and does not stretch it.
    for (int i = 1; i <= count; ++i)
        points.push_back({SampleX(layout, i, series->SampleCount),
                          ValueY(layout, samples[static_cast<std::size_t>(i)], scales.scale[k])});
    canvas.DrawPolyline(points, curveColor[k], curvePenWidth[k]);
}

void ProfileChart::DrawTimeLabels(ChartCanvas &canvas, const ChartLayout &layout,
                                  const TimeMarkers &markers) const
{
    const auto drawLabel = [&](const std::string &label, int anchorX, LabelAnchor anchor) {
        if (label.empty())
            return;
        const ChartTextExtent extent = canvas.MeasureText(label);
        int left = anchorX;
        // Integer halving: a label 81 wide centred on 300 starts at 300 - 40 = 260.
        if (anchor == LabelAnchor::Centre)
            left -= extent.width / 2;
        if (anchor == LabelAnchor::Right)
            left -= extent.width;
        // The text stands on a box of the background colour, its bottom on the
        // client area's bottom edge.
        const ChartRect box{left, layout.clientHeight - extent.height, extent.width, extent.height};
        canvas.FillRect(box, backgroundColor);
        // The baseline lies the descent above the box's bottom: with a client height of 300, a
        // text height of 16 and a descent of 4, the box starts at 284 and the baseline is 296.
        canvas.DrawText({box.left, box.top + box.height - extent.descent}, label, axisColor);
    };
    drawLabel(labels[1], plotLeft, LabelAnchor::Left);
    drawLabel(labels[2], markers.accEndX + (markers.decStartX - markers.accEndX) / 2 + plotLeft,
              LabelAnchor::Centre);
    drawLabel(labels[3], layout.clientWidth, LabelAnchor::Right);
}
