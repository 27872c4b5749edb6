#include "controls/icon_button.h"

#include "platform/screen_change.h"
#include "resources/icons.h"

#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <initializer_list>

namespace {

// The button's lines fill whole logical pixels, so that on a screen scaled by
// a fraction (125 %, 150 %) each covers the device pixels of its logical
// ones, where a pen of one logical pixel could round off an edge.

// The pixels from `from` to `to`, both included, of a horizontal or vertical
// line.
void FillLine(QPainter &painter, QPoint from, QPoint to, const QColor &color)
{
    // Not QRect::normalized(), which leaves out both ends of a reversed rect.
    const QPoint topLeft(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
    const QPoint bottomRight(std::max(from.x(), to.x()), std::max(from.y(), to.y()));
    painter.fillRect(QRect(topLeft, bottomRight), color);
}

// Lines as the platform draws them: each segment leaves out its end point.
// The border's segments are all horizontal or vertical.
void DrawOpenPolyline(QPainter &painter, const QColor &color, std::initializer_list<QPoint> points)
{
    const QPoint *previous = nullptr;
    for (const QPoint &point : points) {
        if (previous && *previous != point) {
            const QPoint step((point.x() > previous->x()) - (point.x() < previous->x()),
                              (point.y() > previous->y()) - (point.y() < previous->y()));
            FillLine(painter, *previous, point - step, color);
        }
        previous = &point;
    }
}

// The one-pixel outline of rect, inside it.
void DrawOutline(QPainter &painter, const QRect &rect, const QColor &color)
{
    FillLine(painter, rect.topLeft(), rect.topRight(), color);
    FillLine(painter, rect.bottomLeft(), rect.bottomRight(), color);
    FillLine(painter, rect.topLeft(), rect.bottomLeft(), color);
    FillLine(painter, rect.topRight(), rect.bottomRight(), color);
}

} // namespace

std::vector<QPoint> DottedOutline(const QRect &rect)
{
    std::vector<QPoint> points;
    const auto add = [&points, &rect](int x, int y) {
        if ((x - rect.left() + y - rect.top()) % 2 == 0)
            points.emplace_back(x, y);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        add(x, rect.top());
        if (rect.bottom() != rect.top())
            add(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        add(rect.left(), y);
        if (rect.right() != rect.left())
            add(rect.right(), y);
    }
    return points;
}

QColor ThreeDLightColor(const QPalette &palette)
{
    const QColor light = palette.color(QPalette::Midlight);
    const QColor face = palette.color(QPalette::Button);
    return light.lightness() < face.lightness() ? face : light;
}

CIconButton::CIconButton(QWidget *parent) : QPushButton(parent)
{
    // The face is caught once, as the button is made.
    faceColorActive = faceColorIdle = palette().color(QPalette::Button);
    textColorActive = textColorIdle = palette().color(QPalette::ButtonText);
}

int CIconButton::AssignIcons(int activeId, int idleId)
{
    const double ratio = devicePixelRatio();
    AssignIconHandles(LoadIconResource(activeId, ratio), LoadIconResource(idleId, ratio));
    activeIconId = activeId;
    idleIconId = idleId;
    return 0;
}

int CIconButton::AssignIconHandles(const QPixmap &active, const QPixmap &idle)
{
    activeIcon = active;
    idleIcon = idle;
    activeIconId = idleIconId = 0;
    update();
    return 0;
}

bool CIconButton::event(QEvent *event)
{
    const bool handled = QPushButton::event(event);
    const bool byNumber = activeIconId != 0 || idleIconId != 0;
    if (byNumber && MayChangeDevicePixelRatio(*event))
        AssignIcons(activeIconId, idleIconId);
    return handled;
}

void CIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool pressed = isDown();
    const bool focused = hasFocus();
    const bool disabled = !isEnabled();
    QRect area = rect();
    if (focused || isDefault()) {
        DrawOutline(painter, area, Qt::black);
        area.adjust(1, 1, -1, -1);
    }
    DrawBackground(painter, area);
    DrawBorder(painter, area, pressed);
    DrawIcon(painter, pressed, disabled);
    DrawCaption(painter, pressed, disabled);
    if (focused)
        DrawFocusRect(painter, area.adjusted(3, 3, -3, -3));
}

// The classic dotted rectangle: every other pixel of its one-pixel outline, in
// the text colour, whatever the style would draw (after a mouse click some
// styles draw nothing).
void CIconButton::DrawFocusRect(QPainter &painter, const QRect &rect)
{
    for (const QPoint &point : DottedOutline(rect))
        painter.fillRect(QRect(point, QSize(1, 1)), textColorIdle);
}

void CIconButton::DrawBackground(QPainter &painter, const QRect &area)
{
    painter.fillRect(area, isDown() ? faceColorActive : faceColorIdle);
}

void CIconButton::DrawBorder(QPainter &painter, const QRect &area, bool pressed)
{
    const QPalette &colors = palette();
    if (pressed) {
        DrawOutline(painter, area, colors.color(QPalette::Dark));
        return;
    }
    // Left, top, and the right and bottom edges just outside the area.
    const int l = area.left();
    const int t = area.top();
    const int r = area.left() + area.width();
    const int b = area.top() + area.height();
    DrawOpenPolyline(painter, colors.color(QPalette::Light),
                     {QPoint(l, b - 1), QPoint(l, t), QPoint(r, t)});
    DrawOpenPolyline(painter, ThreeDLightColor(colors),
                     {QPoint(l + 1, b - 1), QPoint(l + 1, t + 1), QPoint(r, t + 1)});
    DrawOpenPolyline(painter, colors.color(QPalette::Shadow),
                     {QPoint(l, b - 1), QPoint(r - 1, b - 1), QPoint(r - 1, t - 1)});
    DrawOpenPolyline(painter, colors.color(QPalette::Dark),
                     {QPoint(l + 1, b - 2), QPoint(r - 2, b - 2), QPoint(r - 2, t)});
}

void CIconButton::DrawIcon(QPainter &painter, bool pressed, bool disabled)
{
    if (activeIcon.isNull())
        return;
    const QPixmap &icon = !idleIcon.isNull() && !pressed ? idleIcon : activeIcon;
    const QSize size = icon.deviceIndependentSize().toSize();
    const QRect whole = rect();
    QPoint topLeft(whole.left() + (whole.width() - size.width()) / 2,
                   whole.top() + (whole.height() - size.height()) / 2);
    if (!text().isEmpty())
        topLeft.setX(whole.left() + 3);
    if (pressed)
        topLeft += QPoint(1, 1);
    const QPixmap shown =
        disabled ? QIcon(icon).pixmap(size, icon.devicePixelRatio(), QIcon::Disabled) : icon;
    painter.drawPixmap(topLeft, shown);
}

void CIconButton::DrawCaption(QPainter &painter, bool pressed, bool disabled)
{
    if (text().isEmpty())
        return;
    QRect area = rect();
    if (!activeIcon.isNull())
        area.setLeft(area.left() + qRound(activeIcon.deviceIndependentSize().width()) + 3);
    if (pressed)
        area.translate(1, 1);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (disabled) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(area.translated(1, 1), flags, text());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(area, flags, text());
        return;
    }
    painter.setPen(pressed ? textColorActive : textColorIdle);
    painter.drawText(area, flags, text());
}
