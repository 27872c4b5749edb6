/*
 * Keeps the chart as an off-screen picture that painting only copies to the window. Redraw renders
 * it anew after a resize or a change of the screen's pixel ratio. RenderImage draws into an image
 * of its own, with its own layout, and leaves the window's picture alone.
 */
#include "diagram/profile_chart.h"

#include "diagram/raster_chart_canvas.h"
#include "platform/screen_change.h"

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
    // A call that arrives while a redraw is under way returns without drawing.
    if (busy == 1)
        return;
    busy = 1;
    clientRect = QRect(QPoint(0, 0), contentsRect().size());
    const double ratio = devicePixelRatio();
    const QSize pixels(DevicePixels(clientRect.width(), ratio),
                       DevicePixels(clientRect.height(), ratio));
    // The image is reallocated only when its size in device pixels changes.
    if (picture.size() != pixels)
        picture = QImage(pixels, QImage::Format_RGB32);
    ComputeLayout(clientRect.width(), clientRect.height());
    if (!picture.isNull()) {
        // The canvas draws in the image's own pixels; painting then shows
        // them at the ratio.
        picture.setDevicePixelRatio(1);
        {
            // The inner block destroys the canvas before the image's ratio is changed again.
            RasterChartCanvas canvas(picture, ratio);
            Draw(canvas);
        }
        picture.setDevicePixelRatio(ratio);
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

bool CProfileChart::event(QEvent *event)
{
    const bool handled = QFrame::event(event);
    // Compares the ratio the picture was drawn for with the current one, so an event that changed
    // nothing costs no redraw.
    if (MayChangeDevicePixelRatio(*event) && picture.devicePixelRatio() != devicePixelRatio())
        Redraw();
    return handled;
}

void CProfileChart::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The picture carries its ratio, so it is drawn at its logical size and fills the area inside
    // the frame.
    painter.drawImage(contentsRect().topLeft(), picture);
}

void CProfileChart::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    Redraw();
}
