#pragma once

#include "engine/profile_calculator.h"
#include "gridcore/cgx_grid_core.h"
#include "tables/main_table.h"
#include "tables/param_table.h"

#include <cstdint>
#include <string>

// One row of the parameter table as the page shows it: texts in UTF-8, the
// cell rules of the value cell and the colours of the value and unit cells.
struct PageRow {
    std::string label;
    std::string value;
    std::string unit;
    bool hidden = false;
    bool editable = false;   // the user may type into the value cell
    int digitPlaces = 0;     // a whole-number cell takes this many digits; 0: any text
    bool centred = false;    // the value is centred
    std::uint32_t color = 0; // colour reference of the value and unit cells
    bool colored = false;
};

// What the status field shows: a message, white on red when it is an alert.
struct PageStatus {
    bool alert = false;
    std::string text; // UTF-8
};

// The page's state and commands: what the main window holds for one user, the
// calculator and the parameter table of the selected mode, driven through the
// same core calls as the window. Texts pass in and out as UTF-8; the files'
// bytes stay in the program's code page.
class PageSession
{
  public:
    PageSession();
    PageSession(const PageSession &) = delete;
    PageSession &operator=(const PageSession &) = delete;

    // Builds the table of mode 1 or 2 from the calculator's values, as a
    // selection in the mode list does; edits not yet calculated are lost.
    void SelectMode(int mode);
    int Mode() const { return mode; }

    int RowCount() const { return grid.GetRowCount(); }
    // Rows 1 to RowCount().
    PageRow Row(int row) const;

    // Whether the value cell of row lets text be typed (a whole-number cell
    // takes digits only).
    bool TakesTyping(int row, const std::string &text) const;
    // Commits what the user typed into the value cell of row. Returns the
    // status to show when the cell refuses it and keeps its old value (a whole
    // number above 2147483647); an empty status when it took it.
    PageStatus CommitCell(int row, const std::string &text);

    // CALC: reads the inputs back, calculates and writes the results and the
    // drive limits. Returns the status: empty, or the calculation's error.
    PageStatus Calculate();
    bool Calculated() const { return calculated; }
    const ProfileCalculator &Calculator() const { return calculator; }

    // The export's bytes of the table and profile as they stand, dated and
    // with the separator given.
    std::string FormatExport(int year, int month, int day, char decimalSeparator) const;
    // The parameter file of the table as it stands (empty without a mode).
    std::string FormatParameterFile() const;
    // The table as tab-separated UTF-8 text, for the clipboard.
    std::string TableText() const;

    // Opens the parameter file at path (a file the page was handed), named
    // shownName in the messages; selects and builds the mode it names.
    PageStatus OpenParameterFile(const std::string &path, const std::string &shownName);

  private:
    static constexpr int ValueColumn = 1;

    ProfileCalculator calculator;
    CGXGridCore grid;
    ParamTable table{grid};
    MainTable mainTable{calculator, table};
    int mode = 0;
    bool calculated = false;
};
