/*
 * Checks the text made from a grid for copying: tabs between columns, a newline after each row,
 * hidden rows left out. The fixture fills the grid through a ParamTable, and the tests then format
 * the whole table, a list of cells, or whichever of the two ClipboardGridText chooses.
 */
#include "gridcore/grid_text.h"

#include "tables/param_table.h"

#include <gtest/gtest.h>

namespace {

// Three rows of label, value and unit; the second hidden.
struct GridText : ::testing::Test {
    GridText()
    {
        table.ResetTable(0, 2);
        table.SetTitleCell(0, 1, true, "value");
        ParamRow row;
        row.kind = ParamRow::RowText;
        for (const char *label : {"distance", "hidden", "jerk"}) {
            row.texts[0] = label;
            // A single Latin-1 byte, superscript three, which must come out unchanged.
            row.texts[2] = "units/s\xB3";
            row.textValue = std::string(label) + " value";
            table.AppendRow(row);
        }
        // Row 0 is the title row, so row 2 is the one labelled "hidden".
        grid.HideRows(2, 2);
    }

    // Declared before table, which is constructed with it.
    CGXGridCore grid;
    ParamTable table{grid};
};

TEST_F(GridText, WholeTableGivesLabelValueUnitOfTheShownRows)
{
    EXPECT_EQ(FormatGridText(grid), "distance\tdistance value\tunits/s\xB3\n"
                                    "jerk\tjerk value\tunits/s\xB3\n");
}

struct SelectionCase {
    const char *name;
    std::vector<GridCell> cells;
    const char *text;
};

TEST_F(GridText, SelectionGivesTheSelectedCellsInTheirPlaces)
{
    // The order of selection does not matter, and the columns run from the leftmost to the
    // rightmost selected: cells {1, 0} and {3, 2} span three columns, so each row gets two tabs.
    const SelectionCase cases[] = {
        {"values of two rows", {{3, 1}, {1, 1}}, "distance value\njerk value\n"},
        {"a gap between label and unit", {{1, 0}, {3, 2}}, "distance\t\t\n\t\tunits/s\xB3\n"},
        {"hidden rows and cells outside the table left out",
         {{2, 1}, {0, 1}, {1, 1}, {4, 1}, {1, 3}, {1, -1}},
         "distance value\n"},
        {"nothing", {}, ""},
    };
    for (const SelectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatGridText(grid, c.cells), c.text);
    }
}

TEST_F(GridText, ClipboardTakesTheSelectionOnlyWhenSeveralCellsAreSelected)
{
    // Kept in a variable because the cases below hold pointers into it.
    const std::string wholeTable = FormatGridText(grid);
    const SelectionCase cases[] = {
        {"no selection", {}, wholeTable.c_str()},
        {"one cell", {{3, 1}}, wholeTable.c_str()},
        {"two cells", {{3, 1}, {1, 1}}, "distance value\njerk value\n"},
    };
    for (const SelectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipboardGridText(grid, c.cells), c.text);
    }
}

} // namespace
