#include "platform/gridkit/cgx_grid_wnd.h"

#include "platform/text_codec.h"

#include <QHeaderView>
#include <QScrollBar>

CGXGridWnd::CGXGridWnd(QWidget *parent) : QTableView(parent)
{
    setModel(&itemModel);
    setItemDelegate(&cellDelegate);
    verticalHeader()->hide();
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
    ApplyLayout();
}

std::vector<GridCell> CGXGridWnd::SelectedCells() const
{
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
    return horizontalHeader()->sizeHint().height() + rows * rowHeight + 2 * frameWidth() +
           horizontalScrollBar()->sizeHint().height();
}

void CGXGridWnd::ApplyLayout()
{
    verticalHeader()->setDefaultSectionSize(grid.GetDefaultRowHeight());
    for (int col = 0; col <= grid.GetColCount(); ++col)
        setColumnWidth(col, grid.GetColWidth(col));
    for (int row = 1; row <= grid.GetRowCount(); ++row)
        setRowHidden(row - 1, grid.IsRowHidden(row));
}
