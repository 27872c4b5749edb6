#include "diagram/profile_chart.h"

#include "diagram/raster_chart_canvas.h"

#include <QPainter>

CProfileChart::CProfileChart(QWidget *parent) : QFrame(parent)
{
    // The classic client edge: two pixels, shadow and dark shadow at the top
    // left, light and face at the bottom right.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CProfileChart::Redraw()
{
    if (busy == 1)
        return;
    busy = 1;
    clientRect = QRect(QPoint(0, 0), contentsRect().size());
    if (picture.size() != clientRect.size())
        picture = QImage(clientRect.size(), QImage::Format_RGB32);
    ComputeLayout(clientRect.width(), clientRect.height());
    if (!picture.isNull()) {
        RasterChartCanvas canvas(picture);
        Draw(canvas);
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
