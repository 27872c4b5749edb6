/*
 * Adapts a CGXGridCore to Qt's table model, so that views can show and edit it. Grid row 0 is
 * served as the horizontal header and the rows below it as table rows, while columns keep their
 * numbers. Reads come from the grid's styles; typed text goes through the cell rules, and check
 * marks go straight to the grid. Changes in the grid come back through the observer set in the
 * constructor, which turns them into Qt's signals.
 */
#include "platform/gridkit/grid_item_model.h"

#include "gridcore/cell_input_rules.h"
#include "gridcore/cgx_grid_core.h"
#include "tables/cell_numbers.h"
#include "platform/color_reference.h"
#include "platform/text_codec.h"

namespace {

Qt::Alignment ToQt(const CGXStyle &style)
{
    using H = CGXStyle::HorizontalAlignment;
    using V = CGXStyle::VerticalAlignment;
    // A style that sets no alignment gets left and top.
    Qt::Alignment alignment;
    switch (style.horizontalAlignment.value_or(H::Left)) {
    case H::Left: alignment = Qt::AlignLeft; break;
    case H::Center: alignment = Qt::AlignHCenter; break;
    case H::Right: alignment = Qt::AlignRight; break;
    }
    switch (style.verticalAlignment.value_or(V::Top)) {
    case V::Top: return alignment | Qt::AlignTop;
    case V::Center: return alignment | Qt::AlignVCenter;
    case V::Bottom: return alignment | Qt::AlignBottom;
    }
    return alignment;
}

} // namespace

GridItemModel::GridItemModel(CGXGridCore &grid, CellInputRules &rules, QObject *parent)
    : QAbstractTableModel(parent), grid(grid), rules(rules)
{
    // The callbacks hold this model's address, so the grid must not call them once the model is
    // gone. They are also the one place here that emits dataChanged: setData does not do so
    // itself.
    grid.SetObserver({[this](int row, int col) {
                          // The header row has no model index, so index(row - 1, col) would be
                          // invalid for it.
                          if (row == 0) {
                              emit headerDataChanged(Qt::Horizontal, col, col);
                              return;
                          }
                          const QModelIndex changed = index(row - 1, col);
                          emit dataChanged(changed, changed);
                      },
                      [this] {
                          // The grid has already changed shape: views start afresh.
                          beginResetModel();
                          // A reset makes views drop their selection and current cell, and
                          // CGXGridWnd applies its layout again.
                          endResetModel();
                      }});
}

int GridItemModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a cell, given as parent, has no rows or columns of its own.
    return parent.isValid() ? 0 : grid.GetRowCount();
}

int GridItemModel::columnCount(const QModelIndex &parent) const
{
    // One more than the grid's count, for the title column 0.
    return parent.isValid() ? 0 : grid.GetColCount() + 1;
}

QVariant GridItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const CGXStyle &style = grid.GetStyle(GridRow(index), GridCol(index));
    const bool checkBox = style.CellControl() == CGXStyle::Control::CheckBox;
    switch (role) {
    // A check box cell gives no text in either role, so its stored "0" or "1" is not drawn beside
    // the box. For other cells the editor gets the stored value, not the shown form.
    case Qt::DisplayRole: return checkBox ? QVariant() : QVariant(FromCp1252(ShownCellText(style.Value())));
    case Qt::EditRole: return checkBox ? QVariant() : QVariant(FromCp1252(style.Value()));
    case Qt::ToolTipRole:
        // The full value is offered as a tooltip only where the cell shows something else.
        if (ShownCellText(style.Value()) == style.Value())
            return {};
        return FromCp1252(style.Value());
    case Qt::CheckStateRole:
        if (!checkBox)
            return {};
        // An empty value and "0" are unchecked; any other text, even "00", is checked.
        return style.Value() != "0" && !style.Value().empty() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: return QVariant::fromValue(ToQt(style));
    case Qt::BackgroundRole:
        return style.interior ? QVariant(ToQColor(*style.interior)) : QVariant();
    default: return {};
    }
}

bool GridItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole) {
        // A partly checked state is stored as "0", like an unchecked one.
        const bool checked = value.toInt() == Qt::Checked;
        return grid.StoreUserValue(GridRow(index), GridCol(index), checked ? "1" : "0");
    }
    if (role != Qt::EditRole)
        return false;
    const CellInputRules::Commit commit =
        rules.CommitInput(GridRow(index), GridCol(index), value.toString().toStdString());
    // The reason is reported apart from the result: the return value follows stored alone, whether
    // or not there was a refusal.
    if (!commit.refusal.empty())
        emit inputRefused(QString::fromStdString(commit.refusal));
    return commit.stored;
}

Qt::ItemFlags GridItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every cell can be selected for copying; editing stays with the grid.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!grid.IsEditable(GridRow(index), GridCol(index)))
        return flags;
    flags |= Qt::ItemIsEditable;
    // Reached only for editable cells, so a check box in a locked cell cannot be toggled by the
    // user.
    if (grid.GetStyle(GridRow(index), GridCol(index)).CellControl() == CGXStyle::Control::CheckBox)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant GridItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the column titles come from the grid; row headers and other roles get Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return FromCp1252(grid.GetValueRowCol(0, section));
}
