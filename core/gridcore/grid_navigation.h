#pragma once

#include "gridcore/cgx_grid_core.h"
#include "gridcore/grid_text.h"

#include <optional>

// Where Tab goes in the grid: to the next cell, row by row and left to right
// (Shift+Tab: the one before), that the user may edit and that is not in a
// hidden row; none after the last (before the first), where the keyboard
// leaves the grid. Titles, units, results and limits are passed over. From
// the title cell (0, 0) forward gives the first such cell; from a row below
// the table backward, the last.
std::optional<GridCell> EditableCellAfter(const CGXGridCore &grid, GridCell from, bool forward);
