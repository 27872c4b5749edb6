#include "diagram/diagram_placement.h"

#include <algorithm>

namespace {

// The start that keeps a span of the length inside [low, high], preferring
// wanted.
int KeepInside(int wanted, int length, int low, int high)
{
    return std::max(low, std::min(wanted, high - length));
}

} // namespace

QPoint PlaceDiagramBeside(const QRect &mainFrame, QSize diagramFrame, const QRect &available)
{
    const int availableRight = available.left() + available.width();
    const int availableBottom = available.top() + available.height();
    const int mainRight = mainFrame.left() + mainFrame.width();
    const int mainBottom = mainFrame.top() + mainFrame.height();
    if (mainRight + diagramFrame.width() <= availableRight)
        return QPoint(mainRight, KeepInside(mainFrame.top(), diagramFrame.height(), available.top(),
                                            availableBottom));
    if (mainBottom + diagramFrame.height() <= availableBottom)
        return QPoint(
            KeepInside(mainFrame.left(), diagramFrame.width(), available.left(), availableRight),
            mainBottom);
    return QPoint(std::max(available.left(), availableRight - diagramFrame.width()),
                  available.top());
}
