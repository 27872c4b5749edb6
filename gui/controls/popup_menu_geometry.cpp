/*
 * Computes a popup menu's geometry and finds its items by point or by letter, without drawing
 * anything. LayOutMenuItems has to run first, since HitTestMenu relies on the tops and heights it
 * stores in the items.
 */
#include "controls/popup_menu_geometry.h"

#include <algorithm>

namespace {

constexpr int kFirstTop = 3;
constexpr int kTextHeight = 17;
constexpr int kSeparatorHeight = 5;

} // namespace

int LayOutMenuItems(std::vector<MenuItem> &items)
{
    // A text, a separator and a text get the tops 3, 20 and 25, and 42 is returned, the y just
    // below the last item.
    int y = kFirstTop;
    for (MenuItem &item : items) {
        item.top = y;
        item.height = item.flags & MenuItem::Separator ? kSeparatorHeight : kTextHeight;
        y += item.height;
    }
    return y;
}

QPoint PlaceMenu(QPoint wanted, QSize size, const QRect &workArea)
{
    // Added up by hand because QRect::right() and bottom() are one pixel less than this.
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    int x = wanted.x();
    int y = wanted.y();
    if (x + size.width() > right)
        x = std::max(right - size.width(), 0);
    if (y + size.height() > bottom)
        y = std::max(bottom - size.height(), 0);
    return {x, y};
}

bool IsInsideMenu(QPoint point, QSize clientSize)
{
    return point.x() > 2 && point.y() > 2 && point.x() <= clientSize.width() &&
           point.y() <= clientSize.height();
}

int HitTestMenu(const std::vector<MenuItem> &items, QPoint point, QSize clientSize)
{
    if (!IsInsideMenu(point, clientSize))
        return -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem &item = items[i];
        // Both bounds are exclusive: an item at top 3 with height 17 takes y 4 to 19, and y 20
        // hits nothing.
        if (item.top < point.y() && point.y() < item.top + item.height)
            return item.flags & MenuItem::Disabled ? -1 : static_cast<int>(i);
    }
    return -1;
}

int FindMnemonic(const std::vector<MenuItem> &items, QChar typed)
{
    const QChar wanted = typed.toLower();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem &item = items[i];
        if (item.flags & (MenuItem::Separator | MenuItem::Disabled | MenuItem::Gray))
            continue;
        const qsizetype prefix = item.text.indexOf(QLatin1Char('&'));
        // An ampersand at the very end marks no letter, and reading past it would be out of range.
        if (prefix < 0 || prefix + 1 >= item.text.size())
            continue;
        // The first match wins when items share a letter.
        if (item.text.at(prefix + 1).toLower() == wanted)
            return static_cast<int>(i);
    }
    return -1;
}
