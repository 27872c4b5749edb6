#include "platform/gridkit/grid_cell_validator.h"

#include "gridcore/cgx_grid_core.h"
#include "platform/text_codec.h"
#include "run/status_text.h"

GridCellValidator::GridCellValidator(const CGXGridCore &grid, int row, int col, QObject *parent)
    : QValidator(parent), grid(grid), row(row), col(col)
{
}

QValidator::State GridCellValidator::validate(QString &input, int &) const
{
    const std::string typed = ToCp1252(input);
    if (grid.AcceptsTyping(row, col, typed))
        return Acceptable;
    const std::string reason = WholeNumbersOnlyText(grid.GetValueRowCol(row, 0), typed);
    if (!reason.empty())
        emit typingRefused(FromCp1252(reason));
    return Invalid;
}
