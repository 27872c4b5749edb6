#pragma once

#include "chart/profile_chart.h"
#include "session/table_session.h"

#include <cstdint>
#include <optional>
#include <string>

// One row of the parameter table as the page shows it: texts in UTF-8, the
// rules of the value cell and the colour of the value and unit cells.
struct PageRow {
    std::string label;
    std::string value;
    std::string shown; // the value as the cell shows it: a number too long to read, short
    std::string unit;
    bool hidden = false;
    bool editable = false; // the user may type into the value cell
    int maxLength = 0;     // the most characters the value cell takes; 0: no limit
    bool centred = false;  // the value stands centred
    bool colored = false;
    std::string color; // "#rrggbb" of the value and unit cells, when colored
};

// The page's session: the core's session of the table, files and results
// that the window also renders, and the chart of the diagram beside it.
// Texts pass in and out as UTF-8; the files' bytes stay in the program's code
// page (or the encoding the opened file had).
class PageSession
{
  public:
    PageSession();
    PageSession(const PageSession &) = delete;
    PageSession &operator=(const PageSession &) = delete;

    // Builds the table of mode 1 or 2 and sets the diagram's states of a new
    // table.
    void SelectMode(int mode);
    int Mode() const { return session.Mode(); }

    int RowCount() const { return session.Grid().GetRowCount(); }
    // Rows 1 to RowCount().
    PageRow Row(int row) const;

    // Whether text may stand in the value cell of row while the user types,
    // and the status to show when it may not.
    bool AcceptsTyping(int row, const std::string &text) const;
    StatusMessage TypingRefusal(int row, const std::string &text) const;
    // Commits what the user typed into the value cell of row. Returns the
    // status to show when the cell refuses it and keeps its old value; an
    // empty status when it took it. An edit discards the calculation.
    StatusMessage CommitCell(int row, const std::string &text);
    // The separator the page exports with: a decimal comma in a cell reads
    // as the point where it is ",".
    void SetDecimalSeparator(const std::string &separator);

    // CALC: calculates the table as it stands and hands the profile (or the
    // failure) to the chart. Returns the status: empty, or the error.
    StatusMessage Calculate();
    // Whether the results shown belong to the table: then it may export.
    bool HasResults() const { return session.Results() != nullptr; }

    // The export's bytes of the table and its calculation, dated and with the
    // separator given; nothing, with refusal set, while the table has none.
    std::optional<std::string> FormatExport(int year, int month, int day, char decimalSeparator,
                                            std::string &refusal) const;
    // The parameter file a save downloads (empty without a mode).
    std::string FormatParameterFile() const { return session.SaveBytes(); }
    // After the page saved the parameter file under name (UTF-8).
    StatusMessage ParameterFileSaved(const std::string &name);
    bool TableDiffersFromFile() const { return session.TableDiffersFromFile(); }
    // The name of the file opened or saved last (UTF-8); empty without one.
    const std::string &FileName() const { return session.FileName(); }
    // What "Copy table" puts on the clipboard: the whole table as tab-separated
    // UTF-8 text.
    std::string TableText() const;

    // Opens the parameter file at path (a file the page was handed), named
    // shownName (UTF-8) in the messages.
    OpenOutcome OpenParameterFile(const std::string &path, const std::string &shownName);

    ProfileChart &Chart() { return chart; }
    const ProfileChart &Chart() const { return chart; }

  private:
    static constexpr int ValueColumn = 1;

    // The chart of a table without a calculation of its own.
    void ClearChart();

    TableSession session;
    ProfileChart chart;
};
