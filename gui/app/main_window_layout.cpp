/*
 * Turns the dialog template's rectangles from dialog units into pixels and moves or stretches them
 * by the room a client area has beyond the template's size. The layout and the window's first size
 * start from the same minimum, so a window of exactly that size gets a growth of zero. Nothing is
 * kept between calls: each layout is computed from the template again, so repeated resizing cannot
 * add up errors.
 */
#include "app/main_window_layout.h"

#include "resources/dialog_templates.h"

#include <algorithm>

namespace {

// Powers of two, so that edges can be combined with | and tested one by one.
enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

// A control that keeps its distance to the right (bottom) edge moves with it;
// one that keeps it to both edges stretches.
QRect Anchored(const QRect &place, int edges, QSize growth)
{
    QRect rect = place;
    // With a growth of 50, a control at x 400 and 100 wide goes to x 450 under Right alone, but
    // stays at 400 and becomes 150 wide under Left | Right.
    if (edges & Right) {
        if (edges & Left)
            rect.setWidth(rect.width() + growth.width());
        else
            rect.translate(growth.width(), 0);
    }
    if (edges & Bottom) {
        if (edges & Top)
            rect.setHeight(rect.height() + growth.height());
        else
            rect.translate(0, growth.height());
    }
    return rect;
}

} // namespace

QSize MainWindowMinimumSize(double logicalDpi)
{
    const DialogTemplate &dialog = MainDialogTemplate();
    return {DialogUnitsToPixelsX(dialog.width, logicalDpi),
            DialogUnitsToPixelsY(dialog.height, logicalDpi)};
}

MainWindowLayout ComputeMainWindowLayout(QSize clientSize, double logicalDpi)
{
    using namespace MainDialogIds;
    const DialogTemplate &dialog = MainDialogTemplate();
    const QSize minimum = MainWindowMinimumSize(logicalDpi);
    // Clamped at zero, or a client area below the minimum would pull controls over each other.
    const QSize growth(std::max(0, clientSize.width() - minimum.width()),
                       std::max(0, clientSize.height() - minimum.height()));
    const auto place = [&](int id, int edges) {
        return Anchored(DialogUnitsToPixels(dialog.Control(id).rect, logicalDpi), edges, growth);
    };
    MainWindowLayout layout;
    layout.selectionGroup = place(SelectionGroup, Left | Top);
    layout.grid = place(Grid, Left | Top | Right | Bottom);
    layout.logo = place(Logo, Left | Top);
    layout.calc = place(Calc, Right | Top);
    layout.close = place(Close, Right | Bottom);
    layout.status = place(Status, Left | Right | Bottom);
    return layout;
}

QSize InitialMainWindowSize(double logicalDpi, int gridShortfall, int availableHeight)
{
    const QSize minimum = MainWindowMinimumSize(logicalDpi);
    // The minimum wins over the screen: with a minimum height of 400 and a shortfall of 120, 480
    // available pixels give 480, but 350 still give 400.
    const int height = std::min(minimum.height() + std::max(0, gridShortfall), availableHeight);
    return {minimum.width(), std::max(minimum.height(), height)};
}
