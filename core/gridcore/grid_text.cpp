/*
 * Turns grid cells into tab-separated lines. The whole-table form only lists every cell and hands
 * the list to the form for given cells, which alone filters out hidden rows and cells outside the
 * table.
 */
#include "gridcore/grid_text.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

bool IsShownTableRow(const CGXGridCore &grid, int row)
{
    return row >= 1 && row <= grid.GetRowCount() && !grid.IsRowHidden(row);
}

} // namespace

std::string FormatGridText(const CGXGridCore &grid)
{
    std::vector<GridCell> cells;
    for (int row = 1; row <= grid.GetRowCount(); ++row)
        for (int col = 0; col <= grid.GetColCount(); ++col)
            cells.push_back({row, col});
    return FormatGridText(grid, cells);
}

std::string FormatGridText(const CGXGridCore &grid, const std::vector<GridCell> &cells)
{
    // The set drops duplicates and sorts by row, then column, so the cells of one row stand
    // together whatever order they were selected in.
    std::set<std::pair<int, int>> chosen;
    for (const GridCell &cell : cells)
        if (IsShownTableRow(grid, cell.row) && cell.col >= 0 && cell.col <= grid.GetColCount())
            chosen.emplace(cell.row, cell.col);
    if (chosen.empty())
        return {};
    // The set is not empty here, so both iterators can be dereferenced.
    const auto [firstCol, lastCol] =
        std::minmax_element(chosen.begin(), chosen.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; });
    std::string text;
    // Chosen rows start at 1, so 0 matches none of them and the first row is written.
    int lastRow = 0;
    for (const std::pair<int, int> &cell : chosen) {
        const int row = cell.first;
        if (row == lastRow)
            continue;
        lastRow = row;
        // With only columns 1 and 3 chosen, a row gives "a", two tabs, "b".
        for (int col = firstCol->second; col <= lastCol->second; ++col) {
            if (col > firstCol->second)
                text += '\t';
            if (chosen.count({row, col}) != 0)
                text += grid.GetValueRowCol(row, col);
        }
        text += '\n';
    }
    return text;
}

std::string ClipboardGridText(const CGXGridCore &grid, const std::vector<GridCell> &selected)
{
    return selected.size() > 1 ? FormatGridText(grid, selected) : FormatGridText(grid);
}
