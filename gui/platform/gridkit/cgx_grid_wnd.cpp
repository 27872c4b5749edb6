/*
 * Shows a CGXGridCore as a Qt table and steers the keyboard through its editable cells. The item
 * model feeds the view and the delegate makes the editors; both work on the same grid, and their
 * refusals are passed on as this window's signals. Tab, focus entry and closing an editor share
 * TabTarget to find the next cell. The grid and the rules are held by reference, so they must
 * outlive the window.
 */
#include "platform/gridkit/cgx_grid_wnd.h"

#include "gridcore/grid_navigation.h"
#include "platform/text_codec.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollBar>

CGXGridWnd::CGXGridWnd(CGXGridCore &grid, CellInputRules &rules, QWidget *parent)
    : QTableView(parent), grid(grid), itemModel(grid, rules), cellDelegate(grid, rules)
{
    setModel(&itemModel);
    setItemDelegate(&cellDelegate);
    verticalHeader()->hide();
    // Lets ApplyLayout set small row heights, which the header would otherwise raise to its own
    // minimum.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(&itemModel, &QAbstractItemModel::modelReset, this, &CGXGridWnd::ApplyLayout);
    connect(&itemModel, &GridItemModel::inputRefused, this, &CGXGridWnd::inputRefused);
    connect(&cellDelegate, &GridCellDelegate::typingRefused, this, &CGXGridWnd::typingRefused);
    // No reset has reached this window yet, so the first layout is made directly.
    ApplyLayout();
}

std::vector<GridCell> CGXGridWnd::SelectedCells() const
{
    // The cells come in the order of Qt's selection, which is not sorted by row or column.
    std::vector<GridCell> cells;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        cells.push_back({GridItemModel::GridRow(index), GridItemModel::GridCol(index)});
    return cells;
}

QString CGXGridWnd::ClipboardText() const
{
    return FromCp1252(ClipboardGridText(grid, SelectedCells()));
}

int CGXGridWnd::HeightForRows(int rows, int rowHeight) const
{
    // With a header of 20, five rows of 18, a frame of 1 and a scroll bar of 15 this is 20 + 90 +
    // 2 + 15 = 127.
    return horizontalHeader()->sizeHint().height() + rows * rowHeight + 2 * frameWidth() +
           horizontalScrollBar()->sizeHint().height();
}

QModelIndex CGXGridWnd::TabTarget(bool forward) const
{
    const QModelIndex current = currentIndex();
    // Without a current cell Tab starts before the first cell, Shift+Tab
    // after the last.
    const GridCell from = current.isValid()
                              ? GridCell{GridItemModel::GridRow(current), GridItemModel::GridCol(current)}
                              : GridCell{forward ? 0 : grid.GetRowCount() + 1, 0};
    const std::optional<GridCell> target = EditableCellAfter(grid, from, forward);
    // Grid row 0 is the header, so grid row 1 is model row 0; columns have the same number in
    // both.
    return target ? model()->index(target->row - 1, target->col) : QModelIndex();
}

QModelIndex CGXGridWnd::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveNext || action == MovePrevious)
        return TabTarget(action == MoveNext);
    return QTableView::moveCursor(action, modifiers);
}

// Calls QFrame's version at the end because QAbstractItemView's would turn the move into a Tab key
// press for the view, and focus could stay here.
bool CGXGridWnd::focusNextPrevChild(bool next)
{
    if (const QModelIndex target = TabTarget(next); target.isValid()) {
        setCurrentIndex(target);
        return true;
    }
    // Past the last editable cell: on to the window's next control.
    return QFrame::focusNextPrevChild(next);
}

void CGXGridWnd::focusInEvent(QFocusEvent *event)
{
    // Tabbed into, the grid starts at its first editable cell (Shift+Tab: its
    // last), not at a title or a result left current by a click.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        // With the current cell cleared, TabTarget searches from outside the table. When no cell
        // is editable, none is current as the base handler runs.
        setCurrentIndex(QModelIndex());
        if (const QModelIndex target = TabTarget(reason == Qt::TabFocusReason); target.isValid())
            setCurrentIndex(target);
    }
    QTableView::focusInEvent(event);
}

void CGXGridWnd::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool tabbed = hint == QAbstractItemDelegate::EditNextItem ||
                        hint == QAbstractItemDelegate::EditPreviousItem;
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    // Tab out of the last editable cell, or Shift+Tab out of the first, has no next cell to edit.
    // The editor is closed without a hint first, and only then does focus move on, so the edit has
    // ended before the window loses focus.
    if (tabbed && !TabTarget(forward).isValid()) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(forward);
    } else {
        QTableView::closeEditor(editor, hint);
    }
    emit editEnded();
}

void CGXGridWnd::ApplyLayout()
{
    verticalHeader()->setDefaultSectionSize(grid.GetDefaultRowHeight());
    // Column 0 holds the row titles and is not in GetColCount, hence the <=.
    for (int col = 0; col <= grid.GetColCount(); ++col)
        setColumnWidth(col, grid.GetColWidth(col));
    // Sets shown rows as well as hidden ones, so a row hidden by an earlier layout comes back.
    for (int row = 1; row <= grid.GetRowCount(); ++row)
        setRowHidden(row - 1, grid.IsRowHidden(row));
}
