#include "platform/gridkit/grid_cell_delegate.h"

#include "gridcore/cgx_grid_core.h"
#include "platform/gridkit/grid_item_model.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

GridCellDelegate::GridCellDelegate(const CGXGridCore &grid, QObject *parent)
    : QStyledItemDelegate(parent), grid(grid)
{
}

QWidget *GridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    const CGXStyle &style =
        grid.GetStyle(GridItemModel::GridRow(index), GridItemModel::GridCol(index));
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    if (lineEdit && style.CellControl() == CGXStyle::Control::MaskEdit) {
        const int places = static_cast<int>(style.mask.value_or(std::string()).size());
        lineEdit->setMaxLength(places);
        const QRegularExpression digits(QStringLiteral("[0-9]{0,%1}").arg(places));
        lineEdit->setValidator(new QRegularExpressionValidator(digits, lineEdit));
    }
    return editor;
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->state |= QStyle::State_Enabled;
    // Column 0 holds the row titles: drawn like the header above them.
    if (GridItemModel::GridCol(index) == 0)
        option->backgroundBrush = option->palette.button();
}
