#pragma once

#include "gridcore/cell_input_rules.h"
#include "gridcore/cgx_grid_core.h"

// The grid's own rules for what the user types: a masked edit takes digits
// at its places and refuses numbers above its largest; other cells take any
// text. Texts pass in as UTF-8 and are stored in the code page.
class GridInputRules : public CellInputRules
{
  public:
    explicit GridInputRules(CGXGridCore &grid) : grid(grid) {}

    Typing JudgeTyping(int row, int col, std::string_view text) const override;
    Commit CommitInput(int row, int col, std::string_view text) override;

  private:
    CGXGridCore &grid;
};

// A whole-number cell that did not take what was typed into it, said as the
// key is refused: "acceleration takes whole numbers only: 'e' left out", each
// character left out once, in the order typed ("'e', '.' left out"). Empty
// when typed (UTF-8) holds digits only; quantity is the row's label in the
// code page.
std::string WholeNumbersOnlyText(std::string_view quantity, std::string_view typed);
