#pragma once

#include "diagram/chart_geometry.h"

class ChartCanvas;

#include <QFrame>
#include <QImage>

#include <array>
#include <cstdint>
#include <string>

// The chart of the diagram window: jerk, acceleration, speed and distance of
// one sampled move over a common time axis, each curve stretched to its own
// largest magnitude, with optional markers at the end of the acceleration and
// the start of the deceleration. Redraw draws the picture off screen; painting
// only copies it. Colours are colour references (red in the low byte).
class CProfileChart : public QFrame
{
    Q_OBJECT

  public:
    explicit CProfileChart(QWidget *parent = nullptr);

    void SetSeries(const ProfileSeries &profile) { series = &profile; }
    // No profile: a failed calculation leaves background, axes and arrow.
    void ClearSeries() { series = nullptr; }
    void SetDataValid(int valid) { dataValid = valid; }
    void SetText(int index, std::string text);
    // Set 1: white background, black axes; any other value the standard set.
    void SetColorSet(int set);
    void ComputeScales();
    void ComputeLayout();
    void Redraw();

    // The off-screen picture, the size of the client area.
    const QImage &Picture() const { return picture; }
    // The picture Redraw would draw for a client area of another size.
    QImage RenderImage(QSize size) const;
    // The whole picture for the layout's client area: plain blue before any
    // profile was handed over, else background, axes and arrow, the markers,
    // the visible curves and the phase-time labels. Returns where the markers
    // stand, when drawn.
    std::optional<TimeMarkers> DrawPicture(ChartCanvas &canvas, const ChartLayout &layout) const;

    int busy = 0;
    QRect clientRect;
    int dataValid = 0;
    int clientHeight = 0;
    int clientWidth = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    int halfHeight = 0;
    int zeroY = 0;
    int axisTop = ChartLayout::AxisTop;
    int plotLeft = ChartLayout::PlotLeft;
    int arrowSize = ChartLayout::ArrowSize;
    int accEndX = 0;
    int decStartX = 0;
    ChartScales scales;
    int timeMarkers = 1;
    std::array<int, CurveCount> curveVisible{0, 0, 0, 0};
    int axisPenWidth = 1;
    std::array<int, CurveCount> curvePenWidth{1, 1, 1, 1};
    std::array<std::string, 5> texts;   // 0 title, 1 to 4 the curves' names
    std::array<std::string, 10> labels; // 0 time axis, 1 ta, 2 tc, 3 td
    std::uint32_t backgroundColor = 0;
    std::array<std::uint32_t, CurveCount> curveColor{};
    int colorSet = 0;
    std::uint32_t axisColor = 0;
    const ProfileSeries *series = nullptr;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    std::optional<TimeMarkers> DrawAxes(ChartCanvas &canvas, const ChartLayout &layout) const;
    void DrawCurve(ChartCanvas &canvas, const ChartLayout &layout, int curve) const;
    void DrawTimeLabels(ChartCanvas &canvas, const ChartLayout &layout,
                        const TimeMarkers &markers) const;

    QImage picture;
};
