#include "platform/tooltip/tooltip_balloon.h"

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
    setAttribute(Qt::WA_TranslucentBackground);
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
    show();
    update();
}

void ToolTipBalloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, kPointerHeight + 0.5, width() - 1.0, height() - kPointerHeight - 1.0);
    QPainterPath balloon;
    balloon.addRoundedRect(box, kRadius, kRadius);
    QPainterPath pointer;
    pointer.moveTo(kPointerLeft, 0.5);
    pointer.lineTo(kPointerLeft - 4, kPointerHeight + 1.5);
    pointer.lineTo(kPointerLeft + 8, kPointerHeight + 1.5);
    pointer.closeSubpath();
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(255, 255, 225));
    painter.drawPath(balloon.united(pointer));
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(box.adjusted(kMargin, kMargin, -kMargin, -kMargin),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}
