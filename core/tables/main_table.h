#pragma once

#include "engine/profile_calculator.h"
#include "tables/param_table.h"

// The main window's parameter table: the table of each mode built from the
// calculator's values, the drive-limits rows below it, and the calculation
// runs that read the inputs back and write the results.
//
// Mode 1 rows: 1-8 inputs, 9 "RESULTS", 10-16 results, 17-25 drive limits.
// Mode 2 rows: 1-10 inputs (2 and 3 hidden), 11 "CALCULATED PARAMETERS", 12-17
// calculated parameters, 18 "RESULTS", 19-25 results, 26-34 drive limits.
class MainTable
{
  public:
    static constexpr std::uint32_t Yellow = RGB(255, 255, 0);
    static constexpr std::uint32_t LightYellow = RGB(255, 255, 128);
    static constexpr int Mode1LimitsRow = 18; // "min velocity"
    static constexpr int Mode2LimitsRow = 27;
    static constexpr int Mode1RowCount = 25;
    static constexpr int RowHeight = 25; // pixels

    // The last row of the mode's results, above the drive limits' title row.
    static constexpr int LastResultRow(int mode)
    {
        return (mode == 2 ? Mode2LimitsRow : Mode1LimitsRow) - 2;
    }
    // The row of the remark, the last input row of the mode's table (1 or 2).
    static constexpr int RemarkRow(int mode) { return mode == 2 ? 10 : 8; }
    // The mode selection's item of mode 1 ("Mode1: Profile diagram") or 2
    // ("Mode2: Parameter calculating for positioning"); empty for others.
    static const char *ModeText(int mode);

    MainTable(ProfileCalculator &calculator, ParamTable &table)
        : calculator(calculator), table(table)
    {
    }

    void BuildMode1Table();
    void BuildMode2Table();
    void AppendLimitsTable();
    void ShowDriveLimits(int firstRow);
    // Empties every value cell below the inputs of the mode's table (1 or 2):
    // the results and the drive limits, as a new table has them.
    void ClearResults(int mode);

    // Read the mode's input cells into the calculator, calculate and write the
    // results and the drive limits. Return 1 when the profile is ready; on 0
    // the calculator's ErrorText tells why.
    int RunMode1();
    int RunMode2();

    // Reads the input cells of the mode's table into target, as the run of the
    // mode reads them (a cell that holds no number gives 0).
    void ReadMode1Inputs(ProfileCalculator &target) const;
    void ReadMode2Inputs(ProfileCalculator &target) const;

    // The parameter file of the table of mode (1 or 2) as it stands: the
    // inputs the run would read from its cells, so that opening the file
    // builds the same table and calculates the same profile, bit for bit.
    std::string FormatParameterFile(int mode) const;

  private:
    void StartTable();
    // The phase times and peaks, in the rows from "accelerating time ta" on.
    void ShowProfileResults(int firstRow);
    void ColorBlock(int firstRow, int lastRow, std::uint32_t color);
    double CellNumber(int row) const;

    ProfileCalculator &calculator;
    ParamTable &table;
};
