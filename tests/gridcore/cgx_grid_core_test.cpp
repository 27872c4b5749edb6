/*
 * Tests the grid's cells directly, with no window: a grid gets its column and row counts first,
 * then styles that carry values and attributes, and is then asked what it holds. Cells are changed
 * by two routes, SetStyleRange for the program and StoreUserValue for the user, and the tests pin
 * down where these differ. Others cover the checks on typed text, the cells that can be edited and
 * the calls to an observer.
 */
#include "gridcore/cgx_grid_core.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

// Only the value is set; the attributes left unset do not disturb those a cell already has.
CGXStyle ValueStyle(const std::string &text)
{
    CGXStyle style;
    style.value = text;
    return style;
}

CGXStyle ReadOnlyStyle()
{
    CGXStyle style;
    style.readOnly = true;
    style.enabled = false;
    return style;
}

TEST(CGXGridCore, RowCountKeepsTheCellsOfRowsThatStay)
{
    CGXGridCore grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    ASSERT_TRUE(grid.SetStyleRange(2, 1, ValueStyle("kept")));
    ASSERT_TRUE(grid.SetStyleRange(3, 2, ValueStyle("dropped")));
    // Row 3 is hidden before it is cut off, to show that the mark goes with the row: when the
    // count returns to 3, the row is empty and visible.
    grid.HideRows(3, 3);
    grid.SetRowCount(2);
    EXPECT_EQ(grid.GetValueRowCol(2, 1), "kept");
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetValueRowCol(3, 2), "");
    EXPECT_FALSE(grid.IsRowHidden(3));
    grid.SetRowCount(0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    // Without rows there is no cell to style, so the call reports false; reading outside the grid
    // gives an empty text instead.
    EXPECT_FALSE(grid.SetStyleRange(1, 1, ValueStyle("x")));
    EXPECT_EQ(grid.GetValueRowCol(5, 5), "");
}

TEST(CGXGridCore, StylesChangeOnlyTheAttributesTheyCarry)
{
    CGXGridCore grid;
    grid.SetColCount(1);
    grid.SetRowCount(1);
    CGXStyle colour;
    colour.interior = RGB(255, 255, 0);
    colour.horizontalAlignment = CGXStyle::HorizontalAlignment::Center;
    grid.SetStyleRange(1, 1, ValueStyle("v"));
    // This style carries no value, so the "v" stored just before must survive it.
    grid.SetStyleRange(1, 1, colour);
    const CGXStyle &cell = grid.GetStyle(1, 1);
    EXPECT_EQ(cell.Value(), "v");
    EXPECT_EQ(cell.interior, RGB(255, 255, 0));
    // Red is in the lowest byte and green in the next: 255 + 255 * 256 is 0x00FFFF.
    EXPECT_EQ(RGB(255, 255, 0), 0x00FFFFu);
    EXPECT_EQ(cell.horizontalAlignment, CGXStyle::HorizontalAlignment::Center);
    EXPECT_FALSE(cell.verticalAlignment.has_value());
}

TEST(CGXGridCore, ProtectionGuardsReadOnlyCellsUntilLifted)
{
    CGXGridCore grid;
    grid.SetColCount(1);
    grid.SetRowCount(1);
    // A new grid starts out protected, yet the next call succeeds, because protection guards only
    // cells that are already read-only.
    ASSERT_TRUE(grid.IsReadOnly());
    ASSERT_TRUE(grid.SetStyleRange(1, 1, ReadOnlyStyle()));
    EXPECT_FALSE(grid.SetStyleRange(1, 1, ValueStyle("refused")));
    // Lifting the protection opens the cell to the program alone; the user's route still refuses
    // it.
    grid.SetReadOnly(false);
    EXPECT_TRUE(grid.SetStyleRange(1, 1, ValueStyle("program")));
    EXPECT_FALSE(grid.StoreUserValue(1, 1, "user")); // never for the user
    EXPECT_EQ(grid.GetValueRowCol(1, 1), "program");
}

struct InputCase {
    const char *text;
    bool accepted;
};

// A grid of one row: a masked edit in column 1, a plain edit in column 2.
struct MaskedRow {
    // Without maxValue only the mask limits the input. Column 2 is left unstyled, so each test can
    // compare it with the masked cell.
    explicit MaskedRow(const char *mask, std::optional<std::int64_t> maxValue = std::nullopt)
    {
        grid.SetColCount(2);
        grid.SetRowCount(1);
        CGXStyle masked;
        masked.control = CGXStyle::Control::MaskEdit;
        masked.mask = mask;
        masked.maxValue = maxValue;
        grid.SetStyleRange(1, 1, masked);
    }

    CGXGridCore grid;
};

// One digit for each # of the mask: eleven pass and twelve do not. Fewer are fine, down to an
// empty text.
TEST(CGXGridCore, MaskedEditTakesUpToElevenDigits)
{
    MaskedRow row("###########");
    CGXGridCore &grid = row.grid;
    const InputCase cases[] = {{"12345678901", true}, {"", true},     {"123456789012", false},
                               {"12a", false},        {"1.5", false}, {"-1", false},
                               {" 1", false},         {"1e3", false}};
    for (const InputCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(grid.StoreUserValue(1, 1, c.text), c.accepted);
        EXPECT_TRUE(grid.StoreUserValue(1, 2, c.text)); // a plain edit takes anything
    }
}

// While typing, a masked edit takes digits up to its places, also those of a
// number it will refuse at commit; a plain edit takes anything.
TEST(CGXGridCore, TypingFollowsTheMask)
{
    // The limit of 100 is below what three places can hold, so 999 may be typed but is refused as
    // input.
    MaskedRow row("###", 100);
    CGXGridCore &grid = row.grid;
    // The last text is a single byte, superscript two in Latin-1 and negative where char is
    // signed; it must not pass for a digit.
    const InputCase cases[] = {{"", true},      {"7", true},   {"999", true},
                               {"1000", false}, {"1a", false}, {"-1", false},
                               {"1.", false},   {" 1", false}, {"\xB2", false}};
    for (const InputCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(grid.AcceptsTyping(1, 1, c.text), c.accepted);
        EXPECT_TRUE(grid.AcceptsTyping(1, 2, c.text));
    }
    EXPECT_FALSE(grid.AcceptsInput(1, 1, "999"));
    EXPECT_EQ(grid.MaxInputLength(1, 1), 3);
    // 0 means no limit for a plain edit, and is also the answer for a cell outside the grid.
    EXPECT_EQ(grid.MaxInputLength(1, 2), 0);
    EXPECT_EQ(grid.MaxInputLength(5, 5), 0);
}

// A number beyond the cell's limit is refused at commit, with the reason, and
// the cell keeps its value.
TEST(CGXGridCore, MaskedEditRefusesNumbersAboveItsLimit)
{
    MaskedRow row("###########", 2147483647);
    CGXGridCore &grid = row.grid;
    ASSERT_TRUE(grid.StoreUserValue(1, 1, "5"));
    // 02147483647 fills the eleven places but equals the limit, and is kept as typed, zero
    // included. 99999999999 fits the mask too but not 32 bits, so it must not be narrowed before
    // it is compared.
    const InputCase cases[] = {{"2147483647", true},
                               {"02147483647", true},
                               {"", true},
                               {"2147483648", false},
                               {"99999999999", false}};
    for (const InputCase &c : cases) {
        SCOPED_TRACE(c.text);
        // The cell carries its value from case to case: the empty text is the last one accepted,
        // so both refusals after it must leave the cell empty.
        const std::string before = grid.GetValueRowCol(1, 1);
        EXPECT_EQ(grid.InputRefusal(1, 1, c.text).empty(), c.accepted);
        EXPECT_EQ(grid.StoreUserValue(1, 1, c.text), c.accepted);
        EXPECT_EQ(grid.GetValueRowCol(1, 1), c.accepted ? c.text : before);
    }
    EXPECT_EQ(grid.InputRefusal(1, 1, "2147483648"),
              "2147483648 is too large: the largest number here is 2147483647");
}

// Row 0 and column 0 hold the titles. Row 3 lies outside the two rows and counts as not editable
// too.
TEST(CGXGridCore, TitlesAndDisabledCellsCannotBeEdited)
{
    CGXGridCore grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    CGXStyle disabled;
    disabled.enabled = false;
    grid.SetStyleRange(2, 2, disabled);
    EXPECT_FALSE(grid.IsEditable(0, 1));
    EXPECT_FALSE(grid.IsEditable(1, 0));
    EXPECT_FALSE(grid.IsEditable(2, 2));
    EXPECT_FALSE(grid.IsEditable(3, 1));
    EXPECT_TRUE(grid.IsEditable(1, 1));
}

TEST(CGXGridCore, TellsItsObserverWhatChanged)
{
    CGXGridCore grid;
    int layouts = 0;
    int changedRow = -1;
    grid.SetObserver({[&](int row, int) { changedRow = row; }, [&] { ++layouts; }});
    grid.SetColCount(1);
    grid.SetRowCount(2);
    grid.SetStyleRange(2, 1, ValueStyle("x"));
    // One call for the column count and one for the row count; setting a cell's style adds none
    // and reports its row instead.
    EXPECT_EQ(layouts, 2);
    EXPECT_EQ(changedRow, 2);
}

} // namespace
