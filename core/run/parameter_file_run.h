#pragma once

#include "engine/profile_calculator.h"
#include "gridcore/cgx_grid_core.h"
#include "run/export_stamp.h"
#include "tables/main_table.h"
#include "tables/param_table.h"

#include <optional>
#include <string>
#include <vector>

// A parameter file run as the unattended run of the main window runs it: the
// calculator starts from the sample values of both modes, loads the file,
// builds the table of the mode the file names and calculates it from the
// table's cells (with their rounding of whole-number rows). The window, the
// batch tool and the Python module all run files through this. One object
// runs one file: the next file would start from this one's values and table.
class ParameterFileRun
{
  public:
    ParameterFileRun();
    ParameterFileRun(const ParameterFileRun &) = delete;
    ParameterFileRun &operator=(const ParameterFileRun &) = delete;

    // What a file gave the calculator, before its table: enough to run the
    // same again without reading the file.
    struct Loaded {
        std::string path;
        int mode = 0;               // CalcMode as read
        std::vector<double> inputs; // the mode's inputs in the file's order
        std::string remark;         // Windows-1252
    };

    // Loads path (opening it once) and calculates. Returns 1 when the profile
    // is ready; 0 when the calculation failed (ErrorText tells why) or the
    // file names no mode (Mode() is 0, the table stays empty). A file that
    // cannot be read names no mode; problem, when given, then says why (as
    // ParameterFileProblem does).
    int Run(const std::string &path, std::string *problem = nullptr);
    // Runs what Loaded() of another run gave, as that run ran: the same table
    // and result, bit for bit.
    int RunLoaded(const Loaded &values);
    // Why values cannot be what a run loaded from a parameter file, for
    // values that come from outside (a pickle): a path with a NUL byte, a
    // count of inputs other than the mode's, a remark that no parameter file
    // gives (longer than the reader keeps, with a line break or a NUL byte,
    // blanks or tabs at its ends). Nothing when they can be.
    static std::optional<std::string> LoadedProblem(const Loaded &values);
    const Loaded &LoadedValues() const { return loaded; }

    // The CSV export's bytes of the table and profile as they stand.
    std::string FormatExport(const ExportStamp &stamp) const;

    int Mode() const { return mode; }
    int Calculated() const { return calculated; }
    const ProfileCalculator &Calculator() const { return calculator; }
    const CGXGridCore &Grid() const { return grid; }

  private:
    int Calculate();

    ProfileCalculator calculator;
    CGXGridCore grid;
    ParamTable table{grid};
    MainTable mainTable{calculator, table};
    Loaded loaded;
    int mode = 0;
    int calculated = 0;
};

// Said after a file's name when the file names no mode: nothing to calculate.
extern const char *const NamesNoCalculationMode; // "names no calculation mode (CalcMode 1 or 2)"

// Why path cannot serve as a parameter file ("No such file or directory",
// "Is a directory", "not a regular file", larger than 16 MiB, ...: as
// ReadSmallFile says), or nothing when it is a regular file that reads.
std::optional<std::string> ParameterFileProblem(const std::string &path);
