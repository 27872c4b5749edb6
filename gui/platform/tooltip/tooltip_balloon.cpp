#include "platform/tooltip/tooltip_balloon.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kMargin = 8;
constexpr int kRadius = 6;
constexpr int kMinimumTextWidth = 16;
// The pointer's base reaches this far left and right of its tip.
constexpr int kPointerBaseLeft = 4;
constexpr int kPointerBaseRight = 8;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere;

// The usable area of the screen that holds the mouse.
QRect ScreenAreaAt(const QPoint &cursor)
{
    const QScreen *screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(cursor, QSize(1, 1));
}

} // namespace

const BalloonShape ToolTipBalloon::Shape{10, 12, 20, 4};

ToolTipBalloon::ToolTipBalloon(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    // Shaped by a mask, not by a translucent background: without a
    // compositor that background shows black around the balloon.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void ToolTipBalloon::ShowText(const QString &newText, const QPoint &cursor)
{
    text = newText;
    const QRect area = ScreenAreaAt(cursor);
    // Line by line as given; a line wider than the screen breaks where it must.
    const int widestText = area.width() - 2 * kMargin - 1;
    const QSize textSize =
        QFontMetrics(font())
            .boundingRect(QRect(0, 0, widestText, QWIDGETSIZE_MAX), kTextFlags, text)
            .size();
    resize(std::max(textSize.width(), kMinimumTextWidth) + 2 * kMargin + 1,
           textSize.height() + 2 * kMargin + Shape.pointerHeight + 1);
    placement = PlaceBalloon(size(), cursor, area, Shape);
    move(placement.topLeft);
    QBitmap shape(size());
    shape.fill(Qt::color0);
    QPainter shapePainter(&shape);
    DrawBalloon(shapePainter, Qt::color1, Qt::color1);
    shapePainter.end();
    setMask(shape);
    show();
    update();
}

QRect ToolTipBalloon::Box() const
{
    const int boxHeight = height() - Shape.pointerHeight - 1;
    return {0, placement.pointerDown ? 0 : Shape.pointerHeight, width() - 1, boxHeight};
}

void ToolTipBalloon::DrawBalloon(QPainter &painter, const QColor &outline, const QColor &fill) const
{
    QPainterPath balloon;
    balloon.addRoundedRect(Box(), kRadius, kRadius);
    // The tip on the outer edge, the base one pixel into the box.
    const int tipY = placement.pointerDown ? height() - 1 : 0;
    const int baseY =
        placement.pointerDown ? tipY - Shape.pointerHeight - 1 : Shape.pointerHeight + 1;
    QPainterPath pointer;
    pointer.moveTo(placement.tipX, tipY);
    pointer.lineTo(placement.tipX - kPointerBaseLeft, baseY);
    pointer.lineTo(placement.tipX + kPointerBaseRight, baseY);
    pointer.closeSubpath();
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawPath(balloon.united(pointer));
}

void ToolTipBalloon::paintEvent(QPaintEvent *)
{
    // The same aliased drawing as the mask, so the outline lies inside it.
    QPainter painter(this);
    DrawBalloon(painter, QColor(0, 0, 0), QColor(255, 255, 225));
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(Box().adjusted(kMargin, kMargin, -kMargin, -kMargin), kTextFlags, text);
}
