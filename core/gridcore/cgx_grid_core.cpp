/*
 * Keeps the cells row by row in one vector and checks a change before it lands. The program
 * changes cells through SetStyleRange; typed text must first pass IsEditable and InputRefusal in
 * StoreUserValue, then takes the same path, so cellChanged reports both. Changes to counts,
 * widths, heights or hidden rows end in NotifyLayout, once the members agree again. Positions
 * outside the table are tolerated: reading gives an empty style and SetStyleRange returns false.
 */
#include "gridcore/cgx_grid_core.h"

#include <algorithm>
#include <utility>

namespace {

// GetStyle returns a reference, so its answer for a cell outside the table needs an object that
// outlives the call.
const CGXStyle kNoStyle;

// Whether the text's digits name a number above the limit.
bool ExceedsDigits(const std::string &digits, std::int64_t limit)
{
    std::int64_t value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return false;
        // Comparing after each digit stops a long text early: with limit 255, "3000" gives 3, 30,
        // then 300 and returns true without reading the last 0. Empty text counts as 0.
        value = value * 10 + (digit - '0');
        if (value > limit)
            return true;
    }
    return false;
}

// The masked edit's places: "#" takes a digit.
bool FitsMask(const std::string &text, const std::string &mask)
{
    if (text.size() > mask.size())
        return false;
    // A text shorter than the mask fits, as it must while the user is still typing: for "###",
    // "12" passes and "1a" does not. Places other than "#" take any character.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (mask[i] == '#' && (text[i] < '0' || text[i] > '9'))
            return false;
    }
    return true;
}

} // namespace

void CGXGridCore::SetObserver(Observer newObserver) { observer = std::move(newObserver); }

void CGXGridCore::SetRowCount(int rows) { Resize(std::max(rows, 0), colCount); }

void CGXGridCore::SetColCount(int cols) { Resize(rowCount, std::max(cols, 0)); }

// Both counts must be 0 or more, which the two setters see to; the extra row and column hold the
// titles. References from GetStyle may dangle afterwards, as the cells can move.
void CGXGridCore::Resize(int rows, int cols)
{
    const auto newWidth = static_cast<std::size_t>(cols + 1);
    if (cols == colCount) {
        // Rows lie one after the other: a new or dropped row at the end moves
        // no other cell (tables grow a row at a time).
        cells.resize(static_cast<std::size_t>(rows + 1) * newWidth);
    } else {
        // Another width moves the cells of every row but the first: going from 2 to 4 columns,
        // cell (1, 2) moves from 1 * 3 + 2 = 5 to 1 * 5 + 2 = 7. Index still reckons with the old
        // colCount here, so the counts may change only after the copy.
        std::vector<CGXStyle> resized(static_cast<std::size_t>(rows + 1) * newWidth);
        for (int row = 0; row <= std::min(rows, rowCount); ++row) {
            for (int col = 0; col <= std::min(cols, colCount); ++col)
                resized[static_cast<std::size_t>(row) * newWidth + static_cast<std::size_t>(col)] =
                    cells[Index(row, col)];
        }
        cells = std::move(resized);
    }
    rowCount = rows;
    colCount = cols;
    // Rows and columns that remain keep their flag and width; new ones start visible and at the
    // default width.
    hiddenRows.resize(static_cast<std::size_t>(rows + 1), false);
    colWidths.resize(static_cast<std::size_t>(cols + 1), DefaultColWidth);
    NotifyLayout();
}

void CGXGridCore::SetColWidth(int col, int width)
{
    if (col < 0 || col > colCount)
        return;
    colWidths[static_cast<std::size_t>(col)] = width;
    NotifyLayout();
}

int CGXGridCore::GetColWidth(int col) const
{
    return col < 0 || col > colCount ? 0 : colWidths[static_cast<std::size_t>(col)];
}

void CGXGridCore::SetDefaultRowHeight(int height)
{
    defaultRowHeight = height;
    NotifyLayout();
}

// The range is cut to the table, title row 0 included, so a toRow past the end hides through the
// last row.
void CGXGridCore::HideRows(int fromRow, int toRow, bool hide)
{
    for (int row = std::max(fromRow, 0); row <= std::min(toRow, rowCount); ++row)
        hiddenRows[static_cast<std::size_t>(row)] = hide;
    NotifyLayout();
}

bool CGXGridCore::IsRowHidden(int row) const
{
    return row >= 0 && row <= rowCount && hiddenRows[static_cast<std::size_t>(row)];
}

bool CGXGridCore::SetStyleRange(int row, int col, const CGXStyle &style)
{
    if (!Contains(row, col))
        return false;
    CGXStyle &cell = cells[Index(row, col)];
    // The cell is judged as it stands before the change: a style that makes it read-only still
    // goes in, but a later one that would undo this is refused until the protection is lifted.
    if (readOnlyProtection && cell.IsReadOnly())
        return false;
    cell.ChangeStyle(style);
    if (observer.cellChanged)
        observer.cellChanged(row, col);
    return true;
}

const CGXStyle &CGXGridCore::GetStyle(int row, int col) const
{
    return Contains(row, col) ? cells[Index(row, col)] : kNoStyle;
}

std::string CGXGridCore::GetValueRowCol(int row, int col) const
{
    return GetStyle(row, col).Value();
}

bool CGXGridCore::IsEditable(int row, int col) const
{
    if (row < 1 || col < 1 || !Contains(row, col))
        return false;
    // The protection switch is not asked, so a read-only cell stays closed to the user even while
    // the program has lifted it.
    const CGXStyle &cell = GetStyle(row, col);
    return cell.IsEnabled() && !cell.IsReadOnly();
}

bool CGXGridCore::AcceptsTyping(int row, int col, const std::string &text) const
{
    const CGXStyle &cell = GetStyle(row, col);
    return cell.CellControl() != CGXStyle::Control::MaskEdit ||
           FitsMask(text, cell.mask.value_or(std::string()));
}

int CGXGridCore::MaxInputLength(int row, int col) const
{
    const CGXStyle &cell = GetStyle(row, col);
    if (cell.CellControl() != CGXStyle::Control::MaskEdit)
        return 0;
    return static_cast<int>(cell.mask.value_or(std::string()).size());
}

bool CGXGridCore::AcceptsInput(int row, int col, const std::string &text) const
{
    return InputRefusal(row, col, text).empty();
}

// An empty answer means accepted, and AcceptsInput relies on that, so each refusal needs a text.
// The mask is tried before the limit: with "###" and 255, "25a" fails on the mask, "300" on the
// limit, and "25" passes.
std::string CGXGridCore::InputRefusal(int row, int col, const std::string &text) const
{
    const CGXStyle &cell = GetStyle(row, col);
    if (cell.CellControl() != CGXStyle::Control::MaskEdit)
        return {};
    if (!AcceptsTyping(row, col, text))
        return "\"" + text + "\" does not fit the cell's digits";
    if (cell.maxValue && ExceedsDigits(text, *cell.maxValue))
        return text + " is too large: the largest number here is " + std::to_string(*cell.maxValue);
    return {};
}

bool CGXGridCore::StoreUserValue(int row, int col, const std::string &text)
{
    if (!IsEditable(row, col) || !AcceptsInput(row, col, text))
        return false;
    // Only the value is filled in, so the style handed on asks for no change but the text.
    CGXStyle value;
    value.value = text;
    return SetStyleRange(row, col, value);
}

bool CGXGridCore::Contains(int row, int col) const
{
    return row >= 0 && col >= 0 && row <= rowCount && col <= colCount;
}

std::size_t CGXGridCore::Index(int row, int col) const
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount + 1) +
           static_cast<std::size_t>(col);
}

void CGXGridCore::NotifyLayout() const
{
    // Calling an empty std::function throws, so a grid without an observer needs this test.
    if (observer.layoutChanged)
        observer.layoutChanged();
}
