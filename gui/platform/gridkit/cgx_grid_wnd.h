#pragma once

#include "gridcore/cgx_grid_core.h"
#include "platform/gridkit/grid_cell_delegate.h"
#include "platform/gridkit/grid_item_model.h"

#include <QTableView>

// The grid kit's window: a table view on its own CGXGridCore. Row 0 of the
// grid is the header; column widths, the row height and hidden rows follow
// the grid; cells that are read-only or disabled cannot become current.
class CGXGridWnd : public QTableView
{
    Q_OBJECT

  public:
    explicit CGXGridWnd(QWidget *parent = nullptr);

    CGXGridCore &Grid() { return grid; }
    const CGXGridCore &Grid() const { return grid; }

  signals:
    // A cell text the user committed was refused, and why; the cell keeps
    // its value.
    void inputRefused(const QString &reason);

  private:
    void ApplyLayout();

    CGXGridCore grid;
    GridItemModel itemModel{grid};
    GridCellDelegate cellDelegate{grid};
};
