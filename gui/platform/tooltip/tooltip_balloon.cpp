#include "platform/tooltip/tooltip_balloon.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int kPointerHeight = 10;
constexpr int kPointerLeft = 12;
constexpr int kMargin = 8;
constexpr int kRadius = 6;
constexpr int kMinimumTextWidth = 16;

} // namespace

ToolTipBalloon::ToolTipBalloon(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    // Shaped by a mask, not by a translucent background: without a
    // compositor that background shows black around the balloon.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void ToolTipBalloon::ShowText(const QString &newText, const QPoint &tip)
{
    text = newText;
    const QFontMetrics metrics(font());
    const QSize textSize(std::max(metrics.horizontalAdvance(text), kMinimumTextWidth),
                         metrics.height());
    resize(textSize.width() + 2 * kMargin + 1,
           textSize.height() + 2 * kMargin + kPointerHeight + 1);
    QPoint topLeft = tip - QPoint(kPointerLeft, 0);
    // Near the screen's right edge the balloon moves left to stay whole.
    if (const QScreen *screen = QGuiApplication::screenAt(tip)) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - width())));
    }
    move(topLeft);
    QBitmap shape(size());
    shape.fill(Qt::color0);
    QPainter shapePainter(&shape);
    DrawBalloon(shapePainter, Qt::color1, Qt::color1);
    shapePainter.end();
    setMask(shape);
    show();
    update();
}

void ToolTipBalloon::DrawBalloon(QPainter &painter, const QColor &outline, const QColor &fill) const
{
    const QRect box(0, kPointerHeight, width() - 1, height() - kPointerHeight - 1);
    QPainterPath balloon;
    balloon.addRoundedRect(box, kRadius, kRadius);
    QPainterPath pointer;
    pointer.moveTo(kPointerLeft, 0);
    pointer.lineTo(kPointerLeft - 4, kPointerHeight + 1);
    pointer.lineTo(kPointerLeft + 8, kPointerHeight + 1);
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
    const QRect box(0, kPointerHeight, width() - 1, height() - kPointerHeight - 1);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(box.adjusted(kMargin, kMargin, -kMargin, -kMargin),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}
