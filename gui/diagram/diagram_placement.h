#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the diagram window first opens, as the top-left corner of its frame:
// right of the main window's frame, top edges level, when the available
// screen area has room for it there; else below it, left edges level; else
// at the available area's top-right corner, so that at least the main
// window's left part, where the table's labels and values are, stays
// visible. A position beside the main window is moved along that side, up
// or left, to keep the whole diagram on the screen.
QPoint PlaceDiagramBeside(const QRect &mainFrame, QSize diagramFrame, const QRect &available);
