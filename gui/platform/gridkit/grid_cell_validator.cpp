#include "platform/gridkit/grid_cell_validator.h"

#include "gridcore/cgx_grid_core.h"
#include "platform/text_codec.h"

GridCellValidator::GridCellValidator(const CGXGridCore &grid, int row, int col, QObject *parent)
    : QValidator(parent), grid(grid), row(row), col(col)
{
}

QValidator::State GridCellValidator::validate(QString &input, int &) const
{
    return grid.AcceptsTyping(row, col, ToCp1252(input)) ? Acceptable : Invalid;
}
