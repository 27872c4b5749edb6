#include "diagram/profile_chart.h"

#include "gridcore/cgx_style.h"
#include "platform/color_reference.h"
#include "platform/raster_lines.h"
#include "platform/text_codec.h"

#include <QPainter>
#include <QPolygon>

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
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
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

ChartLayout CProfileChart::CurrentLayout() const
{
    return ComputeChartLayout(clientWidth, clientHeight);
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
        QPainter painter(&picture);
        if (dataValid == 1 && series)
            DrawChart(painter);
        else
            painter.fillRect(clientRect, ToQColor(kStandardBlue));
    }
    update();
    busy = 0;
}

void CProfileChart::DrawChart(QPainter &painter)
{
    painter.fillRect(clientRect, ToQColor(backgroundColor));
    DrawAxes();
    for (int curve = 0; curve < CurveCount; ++curve) {
        if (curveVisible[static_cast<std::size_t>(curve)] == 1)
            DrawCurve(curve);
    }
    if (timeMarkers == 1)
        DrawTimeLabels(painter);
}

void CProfileChart::DrawAxes()
{
    // The axis pen is one pixel wide.
    const QRgb color = ToQColor(axisColor).rgb();
    const int axisEnd = plotLeft + plotHeight;
    DrawThinLine(picture, QPoint(axisTop, zeroY), QPoint(plotWidth + plotLeft, zeroY), color);
    DrawThinLine(picture, QPoint(plotLeft, axisTop), QPoint(plotLeft, axisEnd), color);
    DrawThinPolyline(
        picture, {QPoint(0, arrowSize), QPoint(plotLeft, axisTop), QPoint(arrowSize, arrowSize)},
        color);
    if (timeMarkers != 1)
        return;
    const std::optional<TimeMarkers> markers = ComputeTimeMarkers(CurrentLayout(), *series);
    if (!markers)
        return;
    accEndX = markers->accEndX;
    decStartX = markers->decStartX;
    DrawThinLine(picture, QPoint(accEndX, axisTop), QPoint(accEndX, axisEnd), color);
    DrawThinLine(picture, QPoint(decStartX, axisTop), QPoint(decStartX, axisEnd), color);
}

void CProfileChart::DrawCurve(int curve)
{
    const auto k = static_cast<std::size_t>(curve);
    const ChartLayout layout = CurrentLayout();
    const std::vector<double> &samples = CurveSamples(*series, curve);
    const int count = std::min(series->SampleCount, static_cast<int>(samples.size()) - 1);
    QPolygon points;
    points.reserve(count + 1);
    points << QPoint(plotLeft, zeroY);
    for (int i = 1; i <= count; ++i)
        points << QPoint(SampleX(layout, i, series->SampleCount),
                         ValueY(layout, samples[static_cast<std::size_t>(i)], scales.scale[k]));
    const int width = curvePenWidth[k];
    const QRgb color = ToQColor(curveColor[k]).rgb();
    if (width <= 1)
        DrawThinPolyline(picture, points, color);
    else
        DrawWidePolyline(picture, points, color, width);
}

void CProfileChart::DrawTimeLabels(QPainter &painter)
{
    if (!series || !(series->TotalTime > 0))
        return;
    const QFontMetrics metrics(painter.font());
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
        const QRect box(left, clientHeight - metrics.height(), width, metrics.height());
        painter.fillRect(box, ToQColor(backgroundColor));
        painter.setPen(ToQColor(axisColor));
        painter.drawText(box.left(), box.bottom() + 1 - metrics.descent(), text);
    };
    drawLabel(labels[1], plotLeft, Qt::AlignLeft);
    drawLabel(labels[2], accEndX + (decStartX - accEndX) / 2 + plotLeft, Qt::AlignHCenter);
    drawLabel(labels[3], clientWidth, Qt::AlignRight);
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
