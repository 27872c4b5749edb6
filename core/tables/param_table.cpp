/*
 * Writes the parameter table into the grid as cell styles. AppendRow turns a ParamRow into three
 * cells and picks the control and text of the value cell by the row's kind. The Set methods and
 * CenterCell change a single existing cell through ApplyUnprotected. Row numbers come from the
 * grid's row count, so a new table begins with ResetTable and then grows row by row.
 */
#include "tables/param_table.h"

#include "tables/cell_numbers.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

// The masked edit of whole-number cells: eleven digit places, blank prompt.
const char *const kIntegerMask = "###########";
constexpr char kIntegerPrompt = ' ';

// Labels and units are locked and disabled, which leaves editing to the value column.
CGXStyle LabelStyle(const std::string &text, CGXStyle::HorizontalAlignment alignment)
{
    CGXStyle style;
    style.value = text;
    style.horizontalAlignment = alignment;
    style.verticalAlignment = CGXStyle::VerticalAlignment::Center;
    style.readOnly = true;
    style.enabled = false;
    return style;
}

} // namespace

void ParamTable::ResetTable(int rows, int cols)
{
    grid.SetRowCount(0);
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
}

int ParamTable::AppendRow(ParamRow &r)
{
    // The row is added before the kind is looked at, so an unknown kind still lengthens the grid
    // by one and sets r.row.
    grid.SetRowCount(grid.GetRowCount() + 1);
    r.row = grid.GetRowCount();
    CGXStyle value;
    switch (r.kind) {
    case ParamRow::RowInteger:
        value.control = CGXStyle::Control::MaskEdit;
        value.mask = kIntegerMask;
        value.prompt = kIntegerPrompt;
        // The cell is read back as a 32-bit number.
        value.maxValue = std::numeric_limits<std::int32_t>::max();
        value.verticalAlignment = CGXStyle::VerticalAlignment::Center;
        // WholeNumberText saturates at the same upper limit as maxValue: 3e9 starts as
        // "2147483647", whose ten digits fit the mask.
        value.value = WholeNumberText(r.realValue);
        break;
    case ParamRow::RowReal:
        value.verticalAlignment = CGXStyle::VerticalAlignment::Center;
        value.value = RealNumberText(r.realValue);
        break;
    case ParamRow::RowCheck:
        value.control = CGXStyle::Control::CheckBox;
        // The cast turns a negative value into a large one: -1 is written as "4294967295".
        value.value = std::to_string(static_cast<unsigned int>(r.intValue));
        break;
    case ParamRow::RowText:
        value.verticalAlignment = CGXStyle::VerticalAlignment::Center;
        value.value = r.textValue;
        break;
    default: return 0;
    }
    grid.SetStyleRange(r.row, 0, LabelStyle(r.texts[0], CGXStyle::HorizontalAlignment::Right));
    grid.SetStyleRange(r.row, 1, value);
    grid.SetStyleRange(r.row, 2, LabelStyle(r.texts[2], CGXStyle::HorizontalAlignment::Left));
    return 1;
}

void ParamTable::SetTitleCell(int row, int col, bool readOnly, const std::string &text)
{
    CGXStyle style;
    style.value = text;
    style.readOnly = readOnly;
    style.enabled = !readOnly;
    ApplyUnprotected(row, col, style);
}

void ParamTable::SetReadOnly(int row, int col, bool readOnly)
{
    CGXStyle style;
    style.readOnly = readOnly;
    style.enabled = !readOnly;
    ApplyUnprotected(row, col, style);
}

void ParamTable::SetCellColor(int row, int col, std::uint32_t color)
{
    CGXStyle style;
    style.interior = color;
    ApplyUnprotected(row, col, style);
}

void ParamTable::SetCellText(int row, int col, const std::string &text)
{
    CGXStyle style;
    style.value = text;
    ApplyUnprotected(row, col, style);
}

void ParamTable::CenterCell(int row, int col)
{
    CGXStyle style;
    style.horizontalAlignment = CGXStyle::HorizontalAlignment::Center;
    ApplyUnprotected(row, col, style);
}

void ParamTable::ApplyUnprotected(int row, int col, const CGXStyle &style)
{
    // The earlier state is put back afterwards, so a grid that was open to edits stays open and a
    // protected one is protected again.
    const bool protection = grid.IsReadOnly();
    grid.SetReadOnly(false);
    grid.SetStyleRange(row, col, style);
    grid.SetReadOnly(protection);
}
