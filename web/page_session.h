#pragma once

#include "chart/profile_chart.h"
#include "engine/profile_calculator.h"
#include "gridcore/cgx_grid_core.h"
#include "tables/main_table.h"
#include "tables/param_table.h"

#include <cstdint>
#include <string>

// One row of the parameter table as the page shows it: texts in UTF-8, the
// rules of the value cell and the colour of the value and unit cells.
struct PageRow {
    std::string label;
    std::string value;
    std::string unit;
    bool hidden = false;
    bool editable = false; // the user may type into the value cell
    int maxLength = 0;     // the most characters the value cell takes; 0: no limit
    bool centred = false;  // the value stands centred
    bool colored = false;
    std::string color; // "#rrggbb" of the value and unit cells, when colored
};

// What the status field shows: a message, white on red when it is an alert.
struct PageStatus {
    bool alert = false;
    std::string text; // UTF-8
};

// The page's state and commands: what the main window and the diagram window
// hold for one user (the calculator, the parameter table of the selected mode,
// the chart), driven through the same core calls as the windows. Texts pass in
// and out as UTF-8; the files' bytes stay in the program's code page.
class PageSession
{
  public:
    PageSession();
    PageSession(const PageSession &) = delete;
    PageSession &operator=(const PageSession &) = delete;

    // Builds the table of mode 1 or 2 from the calculator's values, as a
    // selection in the mode list does (edits not yet calculated are lost), and
    // sets the diagram's states of a new table.
    void SelectMode(int mode);
    int Mode() const { return mode; }

    int RowCount() const { return grid.GetRowCount(); }
    // Rows 1 to RowCount().
    PageRow Row(int row) const;

    // Whether text may stand in the value cell of row while the user types (a
    // whole-number cell takes digits only).
    bool AcceptsTyping(int row, const std::string &text) const;
    // What the status field says when the value cell of row did not take
    // text as typed: "acceleration takes whole numbers only: 'e' left out".
    PageStatus TypingRefusal(int row, const std::string &text) const;
    // Commits what the user typed into the value cell of row. Returns the
    // status to show when the cell refuses it and keeps its old value (a whole
    // number above 2147483647); an empty status when it took it.
    PageStatus CommitCell(int row, const std::string &text);

    // CALC: reads the inputs back, calculates, writes the results and the
    // drive limits and hands the profile (or the failure) to the chart.
    // Returns the status: empty, or the calculation's error.
    PageStatus Calculate();

    // The export's bytes of the table and profile as they stand, dated and
    // with the separator given.
    std::string FormatExport(int year, int month, int day, char decimalSeparator) const;
    // The parameter file of the table as it stands (empty without a mode).
    std::string FormatParameterFile() const;
    // What "Copy table" puts on the clipboard: the whole table as tab-separated
    // UTF-8 text.
    std::string TableText() const;

    // Opens the parameter file at path (a file the page was handed), named
    // shownName (UTF-8) in the messages; selects and builds the mode it names.
    PageStatus OpenParameterFile(const std::string &path, const std::string &shownName);
    // After the page saved the table's parameter file under name (UTF-8).
    static PageStatus ParameterFileSaved(const std::string &name);

    ProfileChart &Chart() { return chart; }
    const ProfileChart &Chart() const { return chart; }

  private:
    static constexpr int ValueColumn = 1;

    ProfileCalculator calculator;
    CGXGridCore grid;
    ParamTable table{grid};
    MainTable mainTable{calculator, table};
    ProfileChart chart;
    int mode = 0;
};
