/*
 * Makes the cell editors and adjusts how cells are painted. createEditor starts from Qt's stock
 * editor and, when that is a line edit, fits it with a validator and a length limit for its cell;
 * other editors pass unchanged.
 */
#include "platform/gridkit/grid_cell_delegate.h"

#include "gridcore/cgx_grid_core.h"
#include "platform/gridkit/grid_cell_validator.h"
#include "platform/gridkit/grid_item_model.h"

#include <QLineEdit>

GridCellDelegate::GridCellDelegate(const CGXGridCore &grid, const CellInputRules &rules,
                                   QObject *parent)
    : QStyledItemDelegate(parent), grid(grid), rules(rules)
{
}

QWidget *GridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    const int row = GridItemModel::GridRow(index);
    const int col = GridItemModel::GridCol(index);
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    if (!lineEdit)
        return editor;
    // The line edit is the validator's parent and deletes it, as setValidator takes no ownership.
    auto *validator = new GridCellValidator(rules, row, col, lineEdit);
    connect(validator, &GridCellValidator::typingRefused, this, &GridCellDelegate::typingRefused);
    lineEdit->setValidator(validator);
    // At zero or less the line edit keeps its default length.
    if (const int places = grid.MaxInputLength(row, col); places > 0)
        lineEdit->setMaxLength(places);
    return editor;
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // This affects painting alone; what can be edited still follows the model's flags.
    option->state |= QStyle::State_Enabled;
    // Column 0 holds the row titles: drawn like the header above them.
    if (GridItemModel::GridCol(index) == 0)
        option->backgroundBrush = option->palette.button();
}
