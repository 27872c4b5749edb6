#include "gridcore/grid_navigation.h"

#include "tables/param_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Label, value and unit of four rows: an input, a result (read only), a
// hidden input and another input.
struct GridNavigation : ::testing::Test {
    GridNavigation()
    {
        table.ResetTable(0, 2);
        table.SetTitleCell(0, 1, true, "value");
        ParamRow row;
        row.kind = ParamRow::RowInteger;
        for (const char *label : {"distance", "result", "hidden", "jerk"}) {
            row.texts[0] = label;
            row.texts[2] = "units";
            table.AppendRow(row);
        }
        table.SetReadOnly(2, 1, true);
        grid.HideRows(3, 3);
    }

    CGXGridCore grid;
    ParamTable table{grid};
};

std::string Describe(const std::optional<GridCell> &cell)
{
    return cell ? std::to_string(cell->row) + "," + std::to_string(cell->col) : "none";
}

TEST_F(GridNavigation, TabGoesFromValueToValuePassingTitlesUnitsResultsAndHiddenRows)
{
    const struct {
        GridCell from;
        bool forward;
        const char *to;
    } cases[] = {
        {{0, 0}, true, "1,1"},  // into the grid: the first input
        {{1, 0}, true, "1,1"},  // from a row's title
        {{1, 1}, true, "4,1"},  // over the unit, the result and the hidden row
        {{2, 2}, true, "4,1"},  // from a result's unit, clicked for copying
        {{4, 1}, true, "none"}, // after the last: out of the grid
        {{4, 2}, true, "none"},
        {{5, 0}, false, "4,1"}, // into the grid backwards: the last input
        {{4, 1}, false, "1,1"},
        {{4, 0}, false, "1,1"},
        {{1, 1}, false, "none"}, // before the first: out of the grid
        {{99, 0}, false, "4,1"},
        {{99, 0}, true, "none"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Describe(EditableCellAfter(grid, c.from, c.forward)), c.to)
            << c.from.row << "," << c.from.col << (c.forward ? " Tab" : " Shift+Tab");
    }
}

TEST_F(GridNavigation, AGridWithoutInputsHasNoCellForTab)
{
    table.SetReadOnly(1, 1, true);
    table.SetReadOnly(4, 1, true);
    EXPECT_FALSE(EditableCellAfter(grid, {0, 0}, true));
    EXPECT_FALSE(EditableCellAfter(grid, {5, 0}, false));
    CGXGridCore empty;
    EXPECT_FALSE(EditableCellAfter(empty, {0, 0}, true));
    EXPECT_FALSE(EditableCellAfter(empty, {1, 0}, false));
}

} // namespace
