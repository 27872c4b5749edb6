/*
 * Walks the grid's cells as one numbered sequence until an editable, visible one turns up.
 */
#include "gridcore/grid_navigation.h"

#include <algorithm>

std::optional<GridCell> EditableCellAfter(const CGXGridCore &grid, GridCell from, bool forward)
{
    // With a width of 4, cell (2, 1) is number 9, and 9 / 4 and 9 % 4 give it back.
    const int width = grid.GetColCount() + 1;
    const int cellCount = (grid.GetRowCount() + 1) * width;
    const int step = forward ? 1 : -1;
    // A start below the table is cut to cellCount, so one step back lands on the last cell.
    const int start = std::min(from.row * width + from.col, cellCount) + step;
    for (int at = start; at >= 0 && at < cellCount; at += step) {
        const GridCell cell{at / width, at % width};
        if (!grid.IsRowHidden(cell.row) && grid.IsEditable(cell.row, cell.col))
            return cell;
    }
    return std::nullopt;
}
