#pragma once

#include <QRect>
#include <QSize>

// Where the main window's controls go for a client area of a given size, in
// pixels at the screen's logical dpi. At the template's size (the window's
// minimum) every control has its template place. A larger window gives all
// the extra room to the grid; the other controls keep their distances to the
// edges they belong to: the logo and the mode selection to the top left,
// "&CALC" to the top right, "Close program" to the bottom right, and the
// status field to the bottom left and right, so that it widens with the
// window. A smaller size is taken as the template's.
struct MainWindowLayout {
    QRect selectionGroup;
    QRect grid;
    QRect logo;
    QRect calc;
    QRect close;
    QRect status;
};

// The template's size: the window's minimum.
QSize MainWindowMinimumSize(double logicalDpi);

MainWindowLayout ComputeMainWindowLayout(QSize clientSize, double logicalDpi);

// The window's first size: the minimum, taller by what the grid lacks to show
// the rows a table needs (gridShortfall pixels), but no taller than the room
// the screen has for the client area.
QSize InitialMainWindowSize(double logicalDpi, int gridShortfall, int availableHeight);
