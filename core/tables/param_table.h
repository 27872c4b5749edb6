#pragma once

#include "gridcore/cgx_grid_core.h"
#include "tables/param_row.h"

#include <cstdint>
#include <string>

// The cell operations with which the parameter table is written: rows built
// from ParamRow descriptions, titles, colours and read-only cells. Every
// operation but ResetTable and AppendRow lifts the grid's read-only protection
// for its own change, so the program can write cells the user cannot.
class ParamTable
{
  public:
    explicit ParamTable(CGXGridCore &grid) : grid(grid) {}

    CGXGridCore &Grid() { return grid; }
    const CGXGridCore &Grid() const { return grid; }

    // No rows, then cols columns, then rows rows.
    void ResetTable(int rows, int cols);
    // Appends a row with its label, value and unit cells; sets r.row. Returns 0,
    // leaving the new row empty, for an unknown kind.
    int AppendRow(ParamRow &r);
    void SetTitleCell(int row, int col, bool readOnly, const std::string &text);
    void SetReadOnly(int row, int col, bool readOnly);
    void SetCellColor(int row, int col, std::uint32_t color);
    void SetCellText(int row, int col, const std::string &text);
    void CenterCell(int row, int col);

    std::string CellText(int row, int col) const { return grid.GetValueRowCol(row, col); }

  private:
    void ApplyUnprotected(int row, int col, const CGXStyle &style);

    CGXGridCore &grid;
};
