#pragma once

#include <QRect>
#include <QSize>

// Where the main window and the diagram window go when the diagram first
// opens: the rectangles of both frames on the screen.
struct WindowPair {
    QRect mainFrame;
    QRect diagramFrame;
};

struct WindowPairRequest {
    QRect mainFrame;      // where the main window's frame is now
    bool mainMayMove;     // the user has not moved the main window
    QSize diagramFrame;   // the diagram's frame at its first size
    QSize diagramMinimum; // the diagram's frame at its smallest size
    QRect keepVisible;    // in the main frame: CALC, the mode selection, the results
    QRect available;      // the screen's area for windows
};

// In this order of preference:
// 1. the diagram right of the main window, top edges level, or else below
//    it, left edges level, where the screen has room as the main window
//    stands (moved along that side to stay whole);
// 2. where the main window may move: the two side by side, the pair centred
//    across the screen, or else one above the other, centred down it;
// 3. where the screen is too small for both: the diagram beside the part of
//    the main window that must stay visible (left or right of it, or below
//    or above it), as large as that room allows down to its smallest size,
//    in the room that gives it the most area; the main window moves to the
//    far side of the screen when it may;
// 4. where even the smallest diagram fits nowhere beside that part: the
//    smallest diagram where it covers least of it.
// Both frames stay inside the available area wherever they fit into it.
WindowPair PlaceWindowPair(const WindowPairRequest &request);
