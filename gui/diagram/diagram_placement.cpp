#include "diagram/diagram_placement.h"

#include <algorithm>
#include <optional>

namespace {

// Ends one past the last pixel, so that a span's start plus its length is its end.
int RightEnd(const QRect &rect) { return rect.left() + rect.width(); }
int BottomEnd(const QRect &rect) { return rect.top() + rect.height(); }

// The start that keeps a span of the length inside [low, high), preferring
// wanted; low when the span is longer than the room.
int KeepInside(int wanted, int length, int low, int high)
{
    return std::max(low, std::min(wanted, high - length));
}

int KeepInsideX(int wanted, int width, const QRect &area)
{
    return KeepInside(wanted, width, area.left(), RightEnd(area));
}

int KeepInsideY(int wanted, int height, const QRect &area)
{
    return KeepInside(wanted, height, area.top(), BottomEnd(area));
}

std::optional<WindowPair> BesideAsItStands(const WindowPairRequest &request)
{
    const QRect &main = request.mainFrame;
    const QRect &area = request.available;
    const QSize diagram = request.diagramFrame;
    if (RightEnd(main) + diagram.width() <= RightEnd(area))
        return WindowPair{
            main, QRect(QPoint(RightEnd(main), KeepInsideY(main.top(), diagram.height(), area)),
                        diagram)};
    if (BottomEnd(main) + diagram.height() <= BottomEnd(area))
        return WindowPair{
            main, QRect(QPoint(KeepInsideX(main.left(), diagram.width(), area), BottomEnd(main)),
                        diagram)};
    return std::nullopt;
}

std::optional<WindowPair> PairWithTheMainWindowMoved(const WindowPairRequest &request)
{
    const QSize main = request.mainFrame.size();
    const QSize diagram = request.diagramFrame;
    const QRect &area = request.available;
    if (main.width() + diagram.width() <= area.width()) {
        const int left = area.left() + (area.width() - main.width() - diagram.width()) / 2;
        const int top = KeepInsideY(request.mainFrame.top(), main.height(), area);
        return WindowPair{
            QRect(QPoint(left, top), main),
            QRect(QPoint(left + main.width(), KeepInsideY(top, diagram.height(), area)), diagram)};
    }
    if (main.height() + diagram.height() <= area.height()) {
        const int top = area.top() + (area.height() - main.height() - diagram.height()) / 2;
        const int left = KeepInsideX(request.mainFrame.left(), main.width(), area);
        return WindowPair{
            QRect(QPoint(left, top), main),
            QRect(QPoint(KeepInsideX(left, diagram.width(), area), top + main.height()), diagram)};
    }
    return std::nullopt;
}

// The side of the main window's kept part that the diagram goes to.
enum class Side { Left, Right, Below, Above };

// The main window at the far side of the screen from the room on side, when
// it may move; kept inside the screen the other way.
QRect MainFrameFor(Side side, const WindowPairRequest &request)
{
    QRect main = request.mainFrame;
    if (!request.mainMayMove)
        return main;
    const QRect &area = request.available;
    switch (side) {
    case Side::Left: main.moveLeft(KeepInsideX(RightEnd(area), main.width(), area)); break;
    case Side::Right: main.moveLeft(area.left()); break;
    case Side::Below: main.moveTop(area.top()); break;
    case Side::Above: main.moveTop(KeepInsideY(BottomEnd(area), main.height(), area)); break;
    }
    main.moveTo(KeepInsideX(main.left(), main.width(), area),
                KeepInsideY(main.top(), main.height(), area));
    return main;
}

// The room of the available area on side of the kept part, as its width or
// height (negative: none) along that side.
int RoomBeside(Side side, const QRect &kept, const QRect &area)
{
    switch (side) {
    case Side::Left: return kept.left() - area.left();
    case Side::Right: return RightEnd(area) - RightEnd(kept);
    case Side::Below: return BottomEnd(area) - BottomEnd(kept);
    case Side::Above: return kept.top() - area.top();
    }
    return 0;
}

// The diagram against the kept part on side, level with the main window,
// inside the area as far as it fits.
QRect DiagramBeside(Side side, QSize size, const QRect &kept, const QRect &main, const QRect &area)
{
    const int level = KeepInsideY(main.top(), size.height(), area);
    const int aligned = KeepInsideX(main.left(), size.width(), area);
    switch (side) {
    case Side::Left:
        return QRect(QPoint(KeepInsideX(kept.left() - size.width(), size.width(), area), level),
                     size);
    case Side::Right:
        return QRect(QPoint(KeepInsideX(RightEnd(kept), size.width(), area), level), size);
    case Side::Below:
        return QRect(QPoint(aligned, KeepInsideY(BottomEnd(kept), size.height(), area)), size);
    case Side::Above:
        return QRect(QPoint(aligned, KeepInsideY(kept.top() - size.height(), size.height(), area)),
                     size);
    }
    return {};
}

// The diagram as large as the room on side allows, down to its smallest size.
QSize DiagramSizeFor(Side side, int room, const WindowPairRequest &request)
{
    QSize size = request.diagramFrame.boundedTo(request.available.size());
    if (side == Side::Left || side == Side::Right)
        size.setWidth(std::min(size.width(), room));
    else
        size.setHeight(std::min(size.height(), room));
    return size.expandedTo(request.diagramMinimum);
}

qint64 Area(const QRect &rect) { return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height(); }

// A pair judged by how much of the kept part the diagram covers, then by the
// diagram's size.
class BestPair
{
  public:
    explicit BestPair(const QRect &keepVisible) : keepVisible(keepVisible) {}

    void Consider(const QRect &main, const QRect &diagram)
    {
        const qint64 covered = Area(diagram.intersected(keepVisible.translated(main.topLeft())));
        const qint64 area = Area(diagram);
        if (bestCovered >= 0 &&
            (covered > bestCovered || (covered == bestCovered && area <= bestArea)))
            return;
        best = {main, diagram};
        bestCovered = covered;
        bestArea = area;
    }
    const WindowPair &Pair() const { return best; }

  private:
    QRect keepVisible;
    WindowPair best;
    qint64 bestCovered = -1;
    qint64 bestArea = -1;
};

// Beside the kept part on each side, as large as the room there allows; and,
// where no room holds even the smallest diagram, the smallest diagram in a
// corner of the screen.
WindowPair BesideTheKeptPart(const WindowPairRequest &request)
{
    const QRect &area = request.available;
    const QSize smallest = request.diagramMinimum;
    const QRect corners[] = {
        QRect(area.topLeft(), smallest),
        QRect(QPoint(RightEnd(area) - smallest.width(), area.top()), smallest),
        QRect(QPoint(area.left(), BottomEnd(area) - smallest.height()), smallest),
        QRect(QPoint(RightEnd(area) - smallest.width(), BottomEnd(area) - smallest.height()),
              smallest),
    };
    BestPair best(request.keepVisible);
    for (const QRect &corner : corners)
        best.Consider(request.mainFrame, corner);
    for (const Side side : {Side::Left, Side::Right, Side::Below, Side::Above}) {
        const QRect main = MainFrameFor(side, request);
        const QRect kept = request.keepVisible.translated(main.topLeft());
        const QSize size = DiagramSizeFor(side, RoomBeside(side, kept, area), request);
        best.Consider(main, DiagramBeside(side, size, kept, main, area));
        for (const QRect &corner : corners)
            best.Consider(main, corner);
    }
    return best.Pair();
}

} // namespace

WindowPair PlaceWindowPair(const WindowPairRequest &request)
{
    if (const std::optional<WindowPair> beside = BesideAsItStands(request))
        return *beside;
    if (request.mainMayMove) {
        if (const std::optional<WindowPair> moved = PairWithTheMainWindowMoved(request))
            return *moved;
    }
    return BesideTheKeptPart(request);
}
