#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// One row of the popup menu.
struct MenuItem {
    static constexpr int Separator = 1;
    static constexpr int Disabled = 2;
    static constexpr int Bold = 4;
    static constexpr int Gray = 8;

    int top = 0;    // y of the top edge in the menu window, set by the layout
    int height = 0; // 17 for text, 5 for a separator
    int flags = 0;
    QString text; // "&" marks the mnemonic
    int commandId = 0;
};

// Gives each item its top and height, from y = 3 down; returns the y below
// the last item.
int LayOutMenuItems(std::vector<MenuItem> &items);

// The menu's top-left corner: moved left and up so that it ends inside the
// work area's right and bottom edges, but never to negative coordinates.
QPoint PlaceMenu(QPoint wanted, QSize size, const QRect &workArea);

// Whether a client point lies inside the menu: right of and below the first
// three pixels.
bool IsInsideMenu(QPoint point, QSize clientSize);

// The index of the enabled item under a client point, or -1. The line y = top
// of an item belongs to no item.
int HitTestMenu(const std::vector<MenuItem> &items, QPoint point, QSize clientSize);

// The first item whose mnemonic is the character, or -1; separators, disabled
// and grey items have none.
int FindMnemonic(const std::vector<MenuItem> &items, QChar typed);
