/*
 * Checks how ParamTable turns a ParamRow into a grid row: label in column 0, value in column 1,
 * unit in column 2, with typing allowed in the value cell alone. The tests write through the table
 * and look at the result both through it and in the grid beneath it.
 */
#include "tables/param_table.h"

#include <gtest/gtest.h>

namespace {

struct TableFixture : ::testing::Test {
    TableFixture() { table.ResetTable(0, 2); }
    // Must stay declared before the table, which is built on it.
    CGXGridCore grid;
    ParamTable table{grid};
};

struct RowCase {
    int kind;
    double realValue;
    int intValue;
    const char *expected;
};

TEST_F(TableFixture, AppendRowWritesLabelValueAndUnit)
{
    // Rows are numbered from 1 in this order, and the checks after the loop rely on it: 4 is the
    // real row, 5 the check box. Integer rows take realValue and cut it towards zero, so -3.9
    // gives -3.
    const RowCase cases[] = {
        {ParamRow::RowInteger, 12.7, 0, "12"}, {ParamRow::RowInteger, 40000, 0, "40000"},
        {ParamRow::RowInteger, -3.9, 0, "-3"}, {ParamRow::RowReal, 200, 0, "200.000000"},
        {ParamRow::RowCheck, 0, 1, "1"},       {ParamRow::RowText, 0, 0, "text"},
    };
    ParamRow row;
    row.texts[0] = "label";
    row.texts[2] = "unit";
    row.textValue = "text";
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.expected);
        row.kind = c.kind;
        row.realValue = c.realValue;
        row.intValue = c.intValue;
        EXPECT_EQ(table.AppendRow(row), 1);
        EXPECT_EQ(row.row, grid.GetRowCount());
        EXPECT_EQ(table.CellText(row.row, 0), "label");
        EXPECT_EQ(table.CellText(row.row, 1), c.expected);
        EXPECT_EQ(table.CellText(row.row, 2), "unit");
        EXPECT_FALSE(grid.IsEditable(row.row, 0));
        EXPECT_TRUE(grid.IsEditable(row.row, 1));
        EXPECT_FALSE(grid.IsEditable(row.row, 2));
        EXPECT_EQ(grid.GetStyle(row.row, 0).horizontalAlignment,
                  CGXStyle::HorizontalAlignment::Right);
        EXPECT_EQ(grid.GetStyle(row.row, 2).horizontalAlignment,
                  CGXStyle::HorizontalAlignment::Left);
    }
    EXPECT_EQ(grid.GetStyle(1, 1).CellControl(), CGXStyle::Control::MaskEdit);
    // Read back as a 32-bit number: larger ones are refused as they are typed.
    EXPECT_EQ(grid.GetStyle(1, 1).maxValue, 2147483647);
    EXPECT_EQ(grid.GetStyle(5, 1).CellControl(), CGXStyle::Control::CheckBox);
    EXPECT_EQ(grid.GetStyle(4, 1).CellControl(), CGXStyle::Control::Edit);
}

TEST_F(TableFixture, UnknownKindAddsAnEmptyRow)
{
    ParamRow row;
    row.kind = 3;
    row.texts[0] = "label";
    // The result 0 does not mean that the grid is unchanged: a row is added, but its label stays
    // unwritten.
    EXPECT_EQ(table.AppendRow(row), 0);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(table.CellText(1, 0), "");
}

TEST_F(TableFixture, ProgramWritesReadOnlyCellsAndRestoresTheProtection)
{
    ParamRow row;
    table.AppendRow(row);
    table.SetReadOnly(1, 1, true);
    table.SetCellText(1, 1, "written");
    table.SetCellText(1, 2, "unit");
    EXPECT_EQ(table.CellText(1, 1), "written");
    EXPECT_EQ(table.CellText(1, 2), "unit");
    EXPECT_TRUE(grid.IsReadOnly());
    // The lock stops a user's entry, though the program's write above went through.
    EXPECT_FALSE(grid.StoreUserValue(1, 1, "typed"));
    table.SetReadOnly(1, 1, false);
    EXPECT_TRUE(grid.StoreUserValue(1, 1, "typed"));
}

} // namespace
