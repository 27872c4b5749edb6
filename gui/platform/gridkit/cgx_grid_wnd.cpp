#include "platform/gridkit/cgx_grid_wnd.h"

#include <QHeaderView>

CGXGridWnd::CGXGridWnd(QWidget *parent) : QTableView(parent)
{
    setModel(&itemModel);
    setItemDelegate(&cellDelegate);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(&itemModel, &QAbstractItemModel::modelReset, this, &CGXGridWnd::ApplyLayout);
    connect(&itemModel, &GridItemModel::inputRefused, this, &CGXGridWnd::inputRefused);
    ApplyLayout();
}

void CGXGridWnd::ApplyLayout()
{
    verticalHeader()->setDefaultSectionSize(grid.GetDefaultRowHeight());
    for (int col = 0; col <= grid.GetColCount(); ++col)
        setColumnWidth(col, grid.GetColWidth(col));
    for (int row = 1; row <= grid.GetRowCount(); ++row)
        setRowHidden(row - 1, grid.IsRowHidden(row));
}
