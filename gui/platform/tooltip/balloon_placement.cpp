/*
 * Places the box horizontally first, then derives the tip from the box's final left edge, and last
 * picks the side of the mouse.
 */
#include "platform/tooltip/balloon_placement.h"

#include <algorithm>

namespace {

// value kept between low and high; low where the room is too small.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

} // namespace

BalloonPlacement PlaceBalloon(QSize balloon, QPoint cursor, const QRect &area,
                              const BalloonShape &shape)
{
    BalloonPlacement placement;
    const int left = Clamp(cursor.x() - shape.tipInset, area.left(),
                           area.left() + area.width() - balloon.width());
    // In an area 1000 wide from 0, with a balloon of 200, inset 12 and the mouse at 990, left is
    // 800 and the tip moves from 190 to 187.
    placement.tipX = Clamp(cursor.x() - left, shape.tipInset, balloon.width() - 1 - shape.tipInset);
    const int below = cursor.y() + shape.belowCursor;
    const int above = cursor.y() - shape.aboveCursor - balloon.height();
    const int areaBottom = area.top() + area.height();
    // Flips only if the box fits above; otherwise it stays below and the clamp pushes it up into
    // the area.
    placement.pointerDown = below + balloon.height() > areaBottom && above >= area.top();
    const int top = placement.pointerDown ? above : below;
    placement.topLeft = {left, Clamp(top, area.top(), areaBottom - balloon.height())};
    return placement;
}
