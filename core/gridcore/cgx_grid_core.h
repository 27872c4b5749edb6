#pragma once

#include "gridcore/cgx_style.h"

#include <functional>
#include <vector>

// The model side of the grid kit: a table of styled cells. Row 0 holds the
// column titles and column 0 the row titles; the table's rows and columns
// start at 1. Counts name the last row and column.
//
// While the read-only protection is on (the default), neither the program nor
// the user can change a read-only cell; the program lifts it around its own
// changes. The user can never edit a read-only or disabled cell.
class CGXGridCore
{
  public:
    // Tells a view what changed: a cell, or the shape of the table.
    struct Observer {
        std::function<void(int row, int col)> cellChanged;
        std::function<void()> layoutChanged;
    };

    void SetObserver(Observer observer);

    void SetRowCount(int rows);
    void SetColCount(int cols);
    int GetRowCount() const { return rowCount; }
    int GetColCount() const { return colCount; }

    void SetColWidth(int col, int width);
    int GetColWidth(int col) const;
    void SetDefaultRowHeight(int height);
    int GetDefaultRowHeight() const { return defaultRowHeight; }

    void HideRows(int fromRow, int toRow, bool hide = true);
    bool IsRowHidden(int row) const;

    // Applies style to the cell in override mode. Returns false, changing
    // nothing, for a cell outside the table or a read-only cell while the
    // protection is on.
    bool SetStyleRange(int row, int col, const CGXStyle &style);
    // The style of a cell; an empty style outside the table.
    const CGXStyle &GetStyle(int row, int col) const;
    std::string GetValueRowCol(int row, int col) const;

    void SetReadOnly(bool protect) { readOnlyProtection = protect; }
    bool IsReadOnly() const { return readOnlyProtection; }

    // Whether the user may make the cell current and edit it.
    bool IsEditable(int row, int col) const;
    // Whether text may stand in the cell's editor while the user types: a
    // masked edit takes a digit at each "#" place and no more characters than
    // its places; other cells take any text. Committing it may still be
    // refused (InputRefusal).
    bool AcceptsTyping(int row, int col, const std::string &text) const;
    // The most characters the cell's editor takes: the masked edit's places
    // (at least one); 0 for a cell without a limit.
    int MaxInputLength(int row, int col) const;
    // Whether text is what the cell's control accepts as typed input.
    bool AcceptsInput(int row, int col, const std::string &text) const;
    // Why the cell refuses text as typed input, for the user; empty when it
    // takes it.
    std::string InputRefusal(int row, int col, const std::string &text) const;
    // Stores what the user typed. Returns false, keeping the old value, when
    // the cell is not editable or refuses the text.
    bool StoreUserValue(int row, int col, const std::string &text);

  private:
    static constexpr int DefaultColWidth = 64;

    bool Contains(int row, int col) const;
    std::size_t Index(int row, int col) const;
    void Resize(int rows, int cols);
    void NotifyLayout() const;

    int rowCount = 0;
    int colCount = 0;
    // (rowCount + 1) x (colCount + 1) cells, row by row: the title cell at least.
    std::vector<CGXStyle> cells = std::vector<CGXStyle>(1);
    std::vector<bool> hiddenRows = std::vector<bool>(1, false);
    std::vector<int> colWidths = std::vector<int>(1, DefaultColWidth);
    int defaultRowHeight = 20;
    bool readOnlyProtection = true;
    Observer observer;
};
