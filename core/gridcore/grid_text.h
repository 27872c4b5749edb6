#pragma once

#include "gridcore/cgx_grid_core.h"

#include <string>
#include <vector>

// The grid's cell texts as plain text for the clipboard: cells separated by
// tabs, each row on a line of its own ending in "\n", as spreadsheets take
// them. The texts are the cells' values as shown, in the grid's bytes.

struct GridCell {
    int row;
    int col;
};

// Every column, the row titles first, of every table row that is not hidden.
std::string FormatGridText(const CGXGridCore &grid);

// Only the given cells: a line for each row, not hidden, that holds one of
// them, spanning the columns from the leftmost to the rightmost given cell;
// the cells in between that are not given stay empty. Cells outside the table
// rows are left out.
std::string FormatGridText(const CGXGridCore &grid, const std::vector<GridCell> &cells);

// What "Copy table" puts on the clipboard: only the selected cells when the
// user selected several, else (one cell or none) the whole table.
std::string ClipboardGridText(const CGXGridCore &grid, const std::vector<GridCell> &selected);
