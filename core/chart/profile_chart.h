#pragma once

#include "chart/chart_canvas.h"
#include "chart/chart_colors.h"
#include "chart/chart_geometry.h"
#include "chart/chart_readout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The chart of one sampled move: jerk, acceleration, speed and distance over a
// common time axis, each curve stretched to its own largest magnitude, with
// optional markers at the end of the acceleration and the start of the
// deceleration and the phase times along the bottom edge. It holds everything
// a front end shows of the diagram (the texts, the display states, the
// colours, the layout, the readout under the pointer) and draws the picture
// onto any canvas; a front end only renders it and hands it the user's
// clicks. Colours are colour references (red in the low byte), texts
// Windows-1252.
//
// The chart refers to the profile it shows and does not own it: the
// calculator refills its one series in place, and the chart shows the new
// content at the next drawing.
class ProfileChart
{
  public:
    // The pen width of a highlighted curve; a normal one is 1 pixel wide.
    static constexpr int HighlightPenWidth = 3;

    ProfileChart();

    // A calculation's profile handed over as the diagram shows it: the
    // phase-time labels ("- ta= %f s -", empty for a time that is not greater
    // than 0), the series, the caption "JAVS profile - " with the remark, the
    // curves' names, the time axis's name, and the scales.
    void HandOverProfile(const ProfileSeries &profile, const std::string &remark);
    // A failed calculation: the same texts without labels and without a
    // series, so the picture holds background, axes and arrow only and
    // nothing that belongs to an earlier run.
    void HandOverFailure(const std::string &remark);
    // The display states of the first diagram, set whenever a mode's table is
    // built: acceleration and speed shown and highlighted, jerk and distance
    // hidden, markers off.
    void ResetStates();

    void SetSeries(const ProfileSeries &profile) { series = &profile; }
    // No profile: the picture holds background, axes and arrow only.
    void ClearSeries() { series = nullptr; }
    void SetDataValid(int valid) { dataValid = valid; }
    // Index 0 the caption, 1 to 4 the curves' names; others are ignored.
    void SetText(int index, std::string text);
    // Set 1: white background, black axes; any other value the standard set.
    void SetColorSet(int set);
    // Each curve's bounds and scale from the series' samples 1 to SampleCount.
    void ComputeScales();
    // The layout members for a client area of width x height pixels.
    void ComputeLayout(int width, int height);

    // The display states as the diagram's boxes switch them. Curves are
    // numbered 0 jerk, 1 acceleration, 2 speed, 3 distance; others are ignored.
    void SetCurveVisible(int curve, bool visible);
    bool IsCurveVisible(int curve) const;
    void SetCurveHighlighted(int curve, bool highlighted);
    bool IsCurveHighlighted(int curve) const;
    void SetTimeMarkers(bool shown) { timeMarkers = shown ? 1 : 0; }

    // The set the options menu offers: the one not in use.
    int OtherColorSet() const { return colorSet == 0 ? 1 : 0; }
    // The menu item that chooses the set: "use colorset 1", or for set 0
    // "use colorset 0 [standard]".
    static std::string ColorSetChoiceText(int set);

    // "t=1.500s [1500]": the total time with three decimals and the sample
    // count; empty without a profile.
    std::string TotalTimeText() const;
    // The values under the pointer at x of the client area last laid out;
    // nothing without a profile or outside the readout's range.
    std::optional<ChartReadout> ReadoutAt(int x) const;

    // The layout of the last ComputeLayout, in logical pixels.
    ChartLayout Layout() const;
    // The picture for that layout; keeps where the markers stand.
    void Draw(ChartCanvas &canvas);
    // The whole picture for the layout's client area: plain blue before any
    // profile was handed over, else background, axes and arrow, the markers,
    // the visible curves and the phase-time labels. The layout is in logical
    // pixels; the picture is drawn in the canvas's, at its pixel ratio.
    // Returns where the markers stand in logical pixels, when drawn.
    std::optional<TimeMarkers> DrawPicture(ChartCanvas &canvas, const ChartLayout &layout) const;

    int dataValid = 0;
    int clientHeight = 0;
    int clientWidth = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    int halfHeight = 0;
    int zeroY = 0;
    int accEndX = 0;
    int decStartX = 0;
    ChartScales scales;
    int timeMarkers = 1;
    std::array<int, CurveCount> curveVisible{0, 0, 0, 0};
    int axisPenWidth = 1;
    std::array<int, CurveCount> curvePenWidth{1, 1, 1, 1};
    std::array<std::string, 5> texts;   // 0 caption, 1 to 4 the curves' names
    std::array<std::string, 10> labels; // 0 time axis, 1 ta, 2 tc, 3 td
    std::uint32_t backgroundColor = 0;
    std::array<std::uint32_t, CurveCount> curveColor{};
    int colorSet = 0;
    std::uint32_t axisColor = 0;
    const ProfileSeries *series = nullptr;

  private:
    void HandOver(const ProfileSeries *profile, const std::string &remark);
    // Where the markers stand in the layout, when they are shown.
    std::optional<TimeMarkers> MarkersShown(const ChartLayout &layout) const;
    void DrawAxes(ChartCanvas &canvas, const ChartLayout &layout) const;
    void DrawCurve(ChartCanvas &canvas, const ChartLayout &layout, int curve) const;
    void DrawTimeLabels(ChartCanvas &canvas, const ChartLayout &layout,
                        const TimeMarkers &markers) const;
};
