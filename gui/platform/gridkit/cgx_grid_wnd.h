#pragma once

#include "gridcore/cgx_grid_core.h"
#include "gridcore/grid_text.h"
#include "platform/gridkit/grid_cell_delegate.h"
#include "platform/gridkit/grid_item_model.h"

#include <QTableView>

#include <vector>

// The grid kit's window: a table view on a CGXGridCore, whose cells take
// what the user types as the cell rules say. Row 0 of the grid is the header; column widths, the row height and hidden rows follow
// the grid. Every cell of the table rows can be selected, for copying; only
// the cells the grid lets the user edit can be edited, and only those are
// reached with Tab (Shift+Tab back), which goes on to the next control after
// the last of them (EditableCellAfter).
class CGXGridWnd : public QTableView
{
    Q_OBJECT

  public:
    CGXGridWnd(CGXGridCore &grid, CellInputRules &rules, QWidget *parent = nullptr);

    CGXGridCore &Grid() { return grid; }
    const CGXGridCore &Grid() const { return grid; }

    std::vector<GridCell> SelectedCells() const;
    // The text for the clipboard (ClipboardGridText of the selection).
    QString ClipboardText() const;

    // The height at which the window shows the header and rows rows of
    // rowHeight pixels whole, above its horizontal scroll bar.
    int HeightForRows(int rows, int rowHeight) const;

  signals:
    // A cell text the user committed was refused, and why; the cell keeps
    // its value.
    void inputRefused(const QString &reason);
    // A cell's editor did not take what was just typed, and why.
    void typingRefused(const QString &reason);
    // A cell's editor closed: its edit was committed or taken back.
    void editEnded();

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    void ApplyLayout();
    // The editable cell Tab (forward) or Shift+Tab goes to from the current
    // cell; invalid after the last (before the first).
    QModelIndex TabTarget(bool forward) const;

    CGXGridCore &grid;
    GridItemModel itemModel;
    GridCellDelegate cellDelegate;
};
