#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a tooltip balloon of a given size stands for the mouse at cursor on a
// screen whose usable area is area: below the mouse with its pointer up, or,
// where the area ends below, above it with its pointer down; always inside
// the area, and the pointer's tip over the mouse as far as the box allows.
struct BalloonPlacement {
    QPoint topLeft;
    bool pointerDown = false; // the pointer on the bottom edge, pointing down
    int tipX = 0;             // the pointer's tip, from the balloon's left edge
};

struct BalloonShape {
    int pointerHeight;
    // The nearest the tip comes to either side of the balloon.
    int tipInset;
    // How far the box stands clear of the mouse: below it (the arrow's height)
    // and above it.
    int belowCursor;
    int aboveCursor;
};

BalloonPlacement PlaceBalloon(QSize balloon, QPoint cursor, const QRect &area,
                              const BalloonShape &shape);
