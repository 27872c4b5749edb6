/*
 * Paints the icons with QPainter in a fixed 32 x 32 coordinate space instead of loading image
 * files. DrawIcon picks the drawing by id, LoadIconImage runs it on a transparent image of the
 * size asked for, and LoadIconResource makes a pixmap of that image. An unknown id passes up the
 * same path as false, then a null image, then a null pixmap.
 */
#include "resources/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 32;

void DrawPage(QPainter &painter, const QRect &page)
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(page);
    painter.setPen(QColor(0, 0, 128));
    // QRect's bottom() is top + height - 1: for the page at y = 2 with height 20 it is 21, so the
    // lines fall at 6, 9, 12, 15 and 18, clear of the lower edge.
    for (int y = page.top() + 4; y < page.bottom() - 2; y += 3)
        painter.drawLine(page.left() + 3, y, page.right() - 3, y);
}

void DrawCopyPages(QPainter &painter)
{
    DrawPage(painter, QRect(3, 2, 16, 20));
    // Drawn second, so that its white fill covers part of the first page and it appears in front.
    DrawPage(painter, QRect(12, 9, 16, 20));
}

void DrawFloppyDisk(QPainter &painter)
{
    painter.setPen(Qt::black);
    painter.setBrush(QColor(192, 0, 0));
    QPainterPath body;
    body.moveTo(3, 3);
    body.lineTo(25, 3);
    body.lineTo(28, 6);
    body.lineTo(28, 28);
    body.lineTo(3, 28);
    body.closeSubpath();
    painter.drawPath(body);
    painter.setBrush(QColor(192, 192, 192)); // shutter
    painter.drawRect(9, 3, 13, 9);
    painter.setBrush(QColor(128, 0, 0));
    painter.drawRect(17, 5, 3, 5);
    painter.setBrush(Qt::white); // label
    painter.drawRect(7, 16, 17, 12);
    painter.setPen(QColor(0, 0, 128));
    for (int y = 19; y < 27; y += 3)
        painter.drawLine(9, y, 22, y);
}

void DrawApplication(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 255));
    painter.drawRect(0, 0, kSize, kSize);
    painter.setPen(Qt::white);
    painter.drawLine(3, 28, 29, 28); // time axis
    painter.drawLine(3, 28, 3, 3);   // value axis
    QPen speed(QColor(255, 0, 0));
    speed.setWidth(2);
    painter.setPen(speed);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath profile; // accelerate, hold, decelerate
    profile.moveTo(4, 27);
    profile.cubicTo(8, 27, 9, 8, 13, 8);
    profile.lineTo(19, 8);
    profile.cubicTo(23, 8, 24, 27, 28, 27);
    // Clears the blue background brush, since drawPath fills an open path as well.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(profile);
}

} // namespace

QPixmap LoadIconResource(int id) { return LoadIconResource(id, 1); }

QPixmap LoadIconResource(int id, double ratio)
{
    // At ratio 1.5 this draws 48 x 48 pixels, which the ratio set below makes count as 32 x 32
    // logical ones.
    QImage image = LoadIconImage(id, qRound(kSize * ratio));
    if (image.isNull())
        return QPixmap();
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

bool DrawIcon(int id, QPainter &painter)
{
    switch (id) {
    case IconIds::Application: DrawApplication(painter); return true;
    case IconIds::CopyPages: DrawCopyPages(painter); return true;
    case IconIds::FloppyDisk: DrawFloppyDisk(painter); return true;
    default: return false;
    }
}

QImage LoadIconImage(int id) { return LoadIconImage(id, kSize); }

QImage LoadIconImage(int id, int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // At the native size smoothing stays off, so straight lines keep hard edges; DrawApplication
    // turns it on for its curve at any size.
    if (size != kSize) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(double(size) / kSize, double(size) / kSize);
    }
    return DrawIcon(id, painter) ? icon : QImage();
}
