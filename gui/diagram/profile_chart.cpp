#include "diagram/profile_chart.h"

#include "diagram/raster_chart_canvas.h"
#include "gridcore/cgx_style.h"
#include "platform/color_reference.h"
#include "platform/text_codec.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

#include <utility>

namespace {

constexpr std::uint32_t kStandardBlue = RGB(0, 0, 255);

struct ColorSet {
    std::uint32_t background;
    std::array<std::uint32_t, CurveCount> curves;
    std::uint32_t axis;
};

const ColorSet kStandardColors{
    kStandardBlue,
    {RGB(192, 192, 192), RGB(255, 255, 0), RGB(255, 0, 0), RGB(0, 255, 0)},
    RGB(255, 255, 255)};
const ColorSet kColorSet1{RGB(255, 255, 255),
                          {RGB(0, 0, 255), RGB(192, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0)},
                          RGB(0, 0, 0)};

} // namespace

CProfileChart::CProfileChart(QWidget *parent) : QFrame(parent)
{
    // The classic client edge: two pixels, shadow and dark shadow at the top
    // left, light and face at the bottom right.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetColorSet(0);
}

void CProfileChart::SetText(int index, std::string text)
{
    if (index >= 0 && index < static_cast<int>(texts.size()))
        texts[static_cast<std::size_t>(index)] = std::move(text);
}

void CProfileChart::SetColorSet(int set)
{
    const ColorSet &colors = set == 1 ? kColorSet1 : kStandardColors;
    backgroundColor = colors.background;
    curveColor = colors.curves;
    axisColor = colors.axis;
    colorSet = set;
}

void CProfileChart::ComputeScales()
{
    scales = series ? ComputeChartScales(*series) : ChartScales();
}

void CProfileChart::ComputeLayout()
{
    const ChartLayout layout = ComputeChartLayout(clientRect.width(), clientRect.height());
    clientWidth = layout.clientWidth;
    clientHeight = layout.clientHeight;
    plotWidth = layout.plotWidth;
    plotHeight = layout.plotHeight;
    zeroY = layout.zeroY;
    halfHeight = layout.halfHeight;
}

void CProfileChart::Redraw()
{
    if (busy == 1)
        return;
    busy = 1;
    clientRect = QRect(QPoint(0, 0), contentsRect().size());
    if (picture.size() != clientRect.size())
        picture = QImage(clientRect.size(), QImage::Format_RGB32);
    ComputeLayout();
    if (!picture.isNull()) {
        RasterChartCanvas canvas(picture);
        if (const std::optional<TimeMarkers> markers =
                DrawPicture(canvas, ComputeChartLayout(clientWidth, clientHeight))) {
            accEndX = markers->accEndX;
            decStartX = markers->decStartX;
        }
    }
    update();
    busy = 0;
}

QImage CProfileChart::RenderImage(QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    if (!image.isNull()) {
        RasterChartCanvas canvas(image);
        DrawPicture(canvas, ComputeChartLayout(size.width(), size.height()));
    }
    return image;
}

std::optional<TimeMarkers> CProfileChart::DrawPicture(ChartCanvas &canvas,
                                                      const ChartLayout &layout) const
{
    const QRect client(0, 0, layout.clientWidth, layout.clientHeight);
    if (dataValid != 1) {
        canvas.FillRect(client, ToQColor(kStandardBlue));
        return std::nullopt;
    }
    canvas.FillRect(client, ToQColor(backgroundColor));
    const std::optional<TimeMarkers> markers = DrawAxes(canvas, layout);
    if (series) {
        for (int curve = 0; curve < CurveCount; ++curve) {
            if (curveVisible[static_cast<std::size_t>(curve)] == 1)
                DrawCurve(canvas, layout, curve);
        }
    }
    if (markers)
        DrawTimeLabels(canvas, layout, *markers);
    return markers;
}

std::optional<TimeMarkers> CProfileChart::DrawAxes(ChartCanvas &canvas,
                                                   const ChartLayout &layout) const
{
    const QColor color = ToQColor(axisColor);
    const int axisEnd = plotLeft + layout.plotHeight;
    canvas.DrawPolyline(
        {QPoint(axisTop, layout.zeroY), QPoint(layout.plotWidth + plotLeft, layout.zeroY)}, color,
        axisPenWidth);
    canvas.DrawPolyline({QPoint(plotLeft, axisTop), QPoint(plotLeft, axisEnd)}, color,
                        axisPenWidth);
    canvas.DrawPolyline(
        {QPoint(0, arrowSize), QPoint(plotLeft, axisTop), QPoint(arrowSize, arrowSize)}, color,
        axisPenWidth);
    if (timeMarkers != 1 || !series)
        return std::nullopt;
    const std::optional<TimeMarkers> markers = ComputeTimeMarkers(layout, *series);
    if (!markers)
        return std::nullopt;
    for (const int x : {markers->accEndX, markers->decStartX})
        canvas.DrawPolyline({QPoint(x, axisTop), QPoint(x, axisEnd)}, color, axisPenWidth);
    return markers;
}

void CProfileChart::DrawCurve(ChartCanvas &canvas, const ChartLayout &layout, int curve) const
{
    const auto k = static_cast<std::size_t>(curve);
    const std::vector<double> &samples = CurveSamples(*series, curve);
    const int count = std::min(series->SampleCount, static_cast<int>(samples.size()) - 1);
    QPolygon points;
    points.reserve(count + 1);
    points << QPoint(plotLeft, layout.zeroY);
    for (int i = 1; i <= count; ++i)
        points << QPoint(SampleX(layout, i, series->SampleCount),
                         ValueY(layout, samples[static_cast<std::size_t>(i)], scales.scale[k]));
    canvas.DrawPolyline(points, ToQColor(curveColor[k]), curvePenWidth[k]);
}

void CProfileChart::DrawTimeLabels(ChartCanvas &canvas, const ChartLayout &layout,
                                   const TimeMarkers &markers) const
{
    const QFontMetrics metrics = canvas.FontMetrics();
    const auto drawLabel = [&](const std::string &label, int anchorX, Qt::Alignment alignment) {
        if (label.empty())
            return;
        const QString text = FromCp1252(label);
        const int width = metrics.horizontalAdvance(text);
        int left = anchorX;
        if (alignment & Qt::AlignHCenter)
            left -= width / 2;
        if (alignment & Qt::AlignRight)
            left -= width;
        // The text stands on a box of the background colour, its bottom on the
        // client area's bottom edge.
        const QRect box(left, layout.clientHeight - metrics.height(), width, metrics.height());
        canvas.FillRect(box, ToQColor(backgroundColor));
        canvas.DrawText(QPoint(box.left(), box.bottom() + 1 - metrics.descent()), text,
                        ToQColor(axisColor));
    };
    drawLabel(labels[1], plotLeft, Qt::AlignLeft);
    drawLabel(labels[2], markers.accEndX + (markers.decStartX - markers.accEndX) / 2 + plotLeft,
              Qt::AlignHCenter);
    drawLabel(labels[3], layout.clientWidth, Qt::AlignRight);
}

void CProfileChart::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), picture);
}

void CProfileChart::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    Redraw();
}
