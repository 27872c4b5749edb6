#pragma once

#include "engine/profile_calculator.h"
#include "gridcore/cell_input_rules.h"
#include "gridcore/cgx_grid_core.h"
#include "gridcore/grid_input_rules.h"
#include "run/export_stamp.h"
#include "session/mode_values.h"
#include "settings/parameter_file_encoding.h"
#include "settings/parameter_file_text.h"
#include "tables/main_table.h"
#include "tables/param_table.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A message for the status field, in UTF-8: white on red when it is an alert.
struct StatusMessage {
    bool alert = false;
    std::string text;
};

// How opening a parameter file went: opened (perhaps with warnings in the
// status), or refused with the reason, everything left as it was.
struct OpenOutcome {
    bool opened = false;
    StatusMessage status;
};

// What a user works on in the window or the page, and the rules of that work:
// the parameter table of the chosen mode, the values of both modes behind it,
// the parameter file the table came from, and the last calculation while it
// still belongs to the table. The views render it and hand it the user's
// actions; neither keeps a rule of its own.
//
// - Selecting a mode builds its table from the session's values: edits that
//   no calculation or save took are lost (ask first: TableDiffersFromFile).
// - An edit, another file or another mode discards the calculation: the
//   results, the drive limits and the chart are empty until CALC, and the
//   export refuses to pair the table with results that are not its own.
// - Every CALC runs on a calculator of its own, as the batch tool runs a
//   file: after a failure the export is the batch tool's for the same table.
// - Saving edits the file the table came from: only the table's values and
//   CalcMode change, every other byte stays.
class TableSession : public CellInputRules
{
  public:
    TableSession();
    TableSession(const TableSession &) = delete;
    TableSession &operator=(const TableSession &) = delete;

    const CGXGridCore &Grid() const { return grid; }
    CGXGridCore &Grid() { return grid; }
    int Mode() const { return mode; }

    // The decimal separator the user works with: where it is ",", a number
    // cell reads a decimal comma as the point.
    void SetDecimalSeparator(char separator) { decimalSeparator = separator; }

    // Builds the table of mode 1 or 2; any other mode changes nothing.
    void SelectMode(int selected);

    // The cell rules: whole-number cells take digits, number cells numbers,
    // the remark what the parameter file's code page holds. A refusal is the
    // status field's text without its "ERROR:".
    Typing JudgeTyping(int row, int col, std::string_view text) const override;
    Commit CommitInput(int row, int col, std::string_view text) override;
    // Called when the calculation is gone - by an edit, another file or
    // another mode - for the views to clear what they show of it.
    void SetDiscardedHandler(std::function<void()> handler) { discarded = std::move(handler); }

    // CALC: calculates the table as it stands, with the calculator's CalcMode
    // (0 for the user's CALC). Returns the status to show: empty, or the
    // calculation's error.
    StatusMessage Calculate(int calcMode = 0);
    // The calculation that the results, limits and chart show; null while the
    // table has none (before CALC, after an edit, another file or mode).
    const ProfileCalculator *Results() const { return results.get(); }
    // Whether those results hold a calculated profile: the last CALC succeeded.
    bool ProfileReady() const { return profileReady; }
    // The remark in the table, as the chart's caption shows it.
    std::string Remark() const;

    // The CSV export of the table and its calculation. Nothing, with refusal
    // set (UTF-8), while a table has no calculation of its own; without a
    // mode the export of the empty table.
    std::optional<std::string> FormatExport(const ExportStamp &stamp, std::string *refusal) const;

    // Opens a parameter file: the values of the mode it names and, where the
    // file has its section, of the other mode; builds the named mode's table.
    // shownName names the file in the messages (UTF-8). A file that cannot be
    // read, or names no mode, leaves everything as it was.
    OpenOutcome Open(const std::string &path, const std::string &shownName);
    OpenOutcome OpenBytes(std::string_view bytes, const std::string &path,
                          const std::string &shownName);
    // Loads the file as the unattended run does (the named mode only), for a
    // run that calculates and exports it; returns the mode it names.
    int LoadForRun(const std::string &path);

    // The file the table was opened from or saved to last; empty without one.
    const std::string &FilePath() const;
    const std::string &FileName() const;
    // Whether the table's values differ from those of the file opened or
    // saved last (false without a file): what an edit, another file or the
    // end of work would lose unless it is saved.
    bool TableDiffersFromFile() const;
    // The bytes a save writes: the file the table came from with the table's
    // values and CalcMode in place of its own; without a file a new one.
    std::string SaveBytes() const;
    // The front end wrote SaveBytes() to path: that file is the table's now.
    StatusMessage Saved(const std::string &path, const std::string &shownName);

  private:
    // The parameter file the table came from.
    struct OpenedFile {
        std::string path;
        std::string shownName; // UTF-8
        ParameterFileEncoding encoding = ParameterFileEncoding::CodePage;
        ParameterFileText text;
        // Per mode, as its table showed the values when the file was opened
        // or saved: what the table is compared with.
        std::array<ModeValues, 2> shown;
        // Per mode the file has a section of, until the next calculation: its
        // values, which a mode's table shows. The calculator's values hold
        // the units per revolution and the remark of one mode only.
        std::array<std::optional<ModeValues>, 2> sections;
    };

    void BuildTable();
    // Stores text in the cell unless there is a refusal.
    Commit StoreText(int row, int col, const std::string &text, const std::string &refusal);
    // An edit: the results and limits empty, and the calculation is gone.
    void DiscardResults();
    void ForgetResults();
    ModeValues TableValues() const;
    ModeValues ShownValues(const ProfileCalculator &values, int shownMode) const;

    ProfileCalculator values; // the inputs of both modes, as the tables show them
    CGXGridCore grid;
    GridInputRules gridRules{grid};
    ParamTable table{grid};
    MainTable mainTable{values, table};
    int mode = 0;
    char decimalSeparator = '.';
    std::unique_ptr<ProfileCalculator> results;
    bool profileReady = false;
    std::function<void()> discarded;
    std::optional<OpenedFile> file;
};
