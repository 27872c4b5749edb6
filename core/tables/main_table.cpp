/*
 * Lays out the parameter table of either mode, reads its input cells back into the calculator and
 * writes the outcome below them. A Build method fills the cells from the calculator; a Run method
 * goes the other way, cells to calculator, then calculates and writes results and drive limits.
 * Rows are addressed by fixed numbers counted from 1, so the table of a mode must be built before
 * its inputs are read or its results written. Inserting or moving a row means changing the row
 * numbers in the reading, showing, colouring and limits code as well.
 */
#include "tables/main_table.h"

#include "tables/cell_numbers.h"
#include "text/number_text.h"

namespace {

constexpr int kValueColumn = 1;
constexpr int kUnitColumn = 2;

// Units in the code page's single bytes: 0xB2 is "²", 0xB3 "³".
const char *const kPerSecondSquared = "units/s\xB2";
const char *const kPerSecondCubed = "units/s\xB3";

struct RowSpec {
    int kind;
    const char *label;
    const char *unit;
};

// Appends rows that share one description; only the fields that differ
// change from row to row.
void AppendRows(ParamTable &table, ParamRow &row, std::initializer_list<RowSpec> specs,
                std::initializer_list<double> values = {})
{
    // values may be shorter than specs or empty: the values go to the first rows in order, and the
    // rows after them get an empty text. The row object is reused, so a field that is not set here
    // carries over from the row before.
    auto value = values.begin();
    for (const RowSpec &spec : specs) {
        row.kind = spec.kind;
        row.texts[0] = spec.label;
        row.texts[2] = spec.unit;
        // Without the clear, the heading that follows AppendRemarkRow would show the remark, since
        // row.textValue still holds it.
        if (value != values.end())
            row.realValue = *value++;
        else
            row.textValue.clear();
        table.AppendRow(row);
    }
}

// The last input row: the remark, free text without a unit.
void AppendRemarkRow(ParamTable &table, ParamRow &row, const std::string &remark)
{
    row.kind = ParamRow::RowText;
    row.texts[0] = "remark";
    row.texts[2] = "";
    row.textValue = remark;
    table.AppendRow(row);
}

void AppendResultRows(ParamTable &table, ParamRow &row)
{
    // ShowProfileResults writes its seven texts in the order of these labels.
    AppendRows(table, row,
               {{ParamRow::RowText, "accelerating time ta", "s"},
                {ParamRow::RowText, "constant movement time tc", "s"},
                {ParamRow::RowText, "deccelerating time td", "s"},
                {ParamRow::RowText, "positioning (complete) time", "s"},
                {ParamRow::RowText, "max. velocity", "unit/s"},
                {ParamRow::RowText, "max. acceleration", "unit/s\xB2"},
                {ParamRow::RowText, "max. decceleration", "unit/s\xB2"}});
}

} // namespace

const char *MainTable::ModeText(int mode)
{
    switch (mode) {
    case 1: return "Mode1: Profile diagram";
    case 2: return "Mode2: Parameter calculating for positioning";
    default: return "";
    }
}

void MainTable::StartTable()
{
    // Starts without rows, so the first row appended becomes row 1; row 0 takes the titles.
    table.ResetTable(0, 2);
    CGXGridCore &grid = table.Grid();
    grid.SetDefaultRowHeight(RowHeight);
    grid.SetColWidth(0, 300);
    grid.SetColWidth(1, 100);
    grid.SetColWidth(2, 80);
    table.SetTitleCell(0, 0, true, "parameter");
    table.SetTitleCell(0, 1, true, "value");
    table.SetTitleCell(0, 2, true, "unit");
}

void MainTable::BuildMode1Table()
{
    StartTable();
    ParamRow row;
    const ProfileCalculator &c = calculator;
    // The values pair with the descriptions by position. Integer rows hold the value truncated,
    // and a run reads the cell, so an acceleration of 12.7 is calculated as 12 once it has passed
    // through the table.
    AppendRows(table, row,
               {{ParamRow::RowReal, "distance", "units"},
                {ParamRow::RowReal, "velocity", "units/s"},
                {ParamRow::RowInteger, "acceleration", kPerSecondSquared},
                {ParamRow::RowInteger, "deceleration", kPerSecondSquared},
                {ParamRow::RowInteger, "acceleration jerk", kPerSecondCubed},
                {ParamRow::RowInteger, "deceleration jerk", kPerSecondCubed},
                {ParamRow::RowReal, "units per revolution", "units/rev"}},
               {c.Way, c.Velocity, c.Acceleration, c.Decceleration, c.AccJerk, c.DecJerk,
                c.UnitsPerRevolution});
    AppendRemarkRow(table, row, c.Remark);
    AppendRows(table, row, {{ParamRow::RowText, "RESULTS", ""}});
    // row.row is still the heading row, 9, at this point; AppendResultRows moves it on to 16.
    table.SetReadOnly(row.row, kValueColumn, true);
    table.CenterCell(row.row, kValueColumn);
    AppendResultRows(table, row);
    ColorBlock(9, 16, Yellow);
    AppendLimitsTable();
}

void MainTable::BuildMode2Table()
{
    StartTable();
    ParamRow row;
    const ProfileCalculator &c = calculator;
    AppendRows(table, row,
               {{ParamRow::RowReal, "positioning (complete) time", "ms"},
                {ParamRow::RowReal, "travel distance per revolution numerator", "units"},
                {ParamRow::RowReal, "travel distance per revolution denumerator", ""},
                {ParamRow::RowReal, "distance", "units"},
                {ParamRow::RowReal, "max. velocity", "units/s"},
                {ParamRow::RowInteger, "max acceleration", kPerSecondSquared},
                {ParamRow::RowReal, "period of acceleration", "%"},
                {ParamRow::RowReal, "period of decceleration", "%"},
                {ParamRow::RowReal, "units per revolution", "units/rev"}},
               {c.PosTime, c.WayNumerator, c.WayDenominator, c.Distance, c.MaxVel, c.MaxAcc,
                c.PeriodOfAcc, c.PeriodOfDec, c.UnitsPerRevolution});
    AppendRemarkRow(table, row, c.Remark);
    AppendRows(table, row,
               {{ParamRow::RowText, "CALCULATED PARAMETERS", ""},
                {ParamRow::RowText, "accelerating jerk", "unit/s\xB3"},
                {ParamRow::RowText, "acceleration", kPerSecondSquared},
                {ParamRow::RowText, "deccelerating jerk", "unit/s\xB3"},
                {ParamRow::RowText, "decceleration", kPerSecondSquared},
                {ParamRow::RowText, "velocity", "unit/s"},
                {ParamRow::RowText, "distance", "units"},
                {ParamRow::RowText, "RESULTS", ""}});
    table.SetReadOnly(17, kValueColumn, true);
    table.CenterCell(17, kValueColumn);
    AppendResultRows(table, row);
    // The numerator and denominator stay in the table while hidden: ReadMode2Inputs still reads
    // rows 2 and 3, so their values survive a run.
    table.Grid().HideRows(2, 3);
    ColorBlock(11, 17, LightYellow);
    ColorBlock(18, 25, Yellow);
    AppendLimitsTable();
}

void MainTable::AppendLimitsTable()
{
    ParamRow row;
    AppendRows(table, row,
               {{ParamRow::RowText, "Jovex6 limits", ""},
                {ParamRow::RowText, "min velocity", "units/s"},
                {ParamRow::RowText, "max velocity", "units/s"},
                {ParamRow::RowText, "min acceleration/decelleration", kPerSecondSquared},
                {ParamRow::RowText, "max acceleration/decelleration", kPerSecondSquared},
                {ParamRow::RowText, "min jerk acceleration", kPerSecondCubed},
                {ParamRow::RowText, "max Jerk acceleration", "units/s3"},
                {ParamRow::RowText, "min jerk deceleration", kPerSecondCubed},
                {ParamRow::RowText, "max Jerk deceleration", "units/s3"}});
    // The nine rows just appended end at the last row, whatever stands above them: in mode 1 last
    // is 25 and the block runs from 17, in mode 2 it is 34 and the block runs from 26.
    const int last = table.Grid().GetRowCount();
    ColorBlock(last - 8, last, LightYellow);
}

void MainTable::ShowDriveLimits(int firstRow)
{
    // firstRow is the "min velocity" row, one below the title. Eight rows are written from there,
    // in the order AppendLimitsTable lists them.
    const DriveLimits &limits = calculator.ProfileSeries.DriveLimits;
    // Velocities show six significant digits, so 1234567 becomes "1.23457e+06"; the other limits
    // show two decimals.
    table.SetCellText(firstRow, kValueColumn, FormatGeneral(limits.VelocityMin));
    table.SetCellText(firstRow + 1, kValueColumn, FormatGeneral(limits.VelocityMax));
    const double twoDecimals[] = {limits.AccelerationMin, limits.AccelerationMax,
                                  limits.AccJerkMin,      limits.AccJerkMax,
                                  limits.DecJerkMin,      limits.DecJerkMax};
    int row = firstRow + 2;
    for (double limit : twoDecimals)
        table.SetCellText(row++, kValueColumn, FormatFixed(limit, 2));
}

void MainTable::ClearResults(int mode)
{
    // Starts at row 9 in mode 1 and at row 11 in mode 2. The heading rows are included, as their
    // value cells are empty anyway.
    for (int row = RemarkRow(mode) + 1; row <= table.Grid().GetRowCount(); ++row)
        table.SetCellText(row, kValueColumn, std::string());
}

int MainTable::RunMode1()
{
    // The run replaces the calculator's inputs with what the cells hold, so a table built
    // afterwards shows the edited values.
    ReadMode1Inputs(calculator);
    const int ok = calculator.CalculateMode1();
    // A refused run shows the zeros it left.
    ShowProfileResults(10);
    ShowDriveLimits(Mode1LimitsRow);
    return ok;
}

int MainTable::RunMode2()
{
    ProfileCalculator &c = calculator;
    ReadMode2Inputs(c);
    const int ok = c.CalculateMode2();
    // The calculated parameters and results, rows 12 to 25, are written when the calculation
    // succeeds; on 0 they keep the texts they had. The drive limits are written either way.
    if (ok != 0) {
        // These four are rounded half up, unlike the peaks in ShowProfileResults, which are
        // truncated: 999.9 gives "1000" here and "999" there.
        table.SetCellText(12, kValueColumn, RoundedNumberText(c.ResultAccJerk));
        table.SetCellText(13, kValueColumn, RoundedNumberText(c.ResultAcceleration));
        table.SetCellText(14, kValueColumn, RoundedNumberText(c.ResultDecJerk));
        table.SetCellText(15, kValueColumn, RoundedNumberText(c.ResultDecceleration));
        table.SetCellText(16, kValueColumn, FormatFixed(c.ResultVelocity, 6));
        table.SetCellText(17, kValueColumn, FormatFixed(c.ResultDistance, 6));
        ShowProfileResults(19);
    }
    ShowDriveLimits(Mode2LimitsRow);
    return ok;
}

void MainTable::ReadMode1Inputs(ProfileCalculator &c) const
{
    // The row numbers follow the order of the rows in BuildMode1Table.
    c.Remark = table.CellText(8, kValueColumn);
    c.UnitsPerRevolution = CellNumber(7);
    c.DecJerk = CellNumber(6);
    c.AccJerk = CellNumber(5);
    c.Decceleration = CellNumber(4);
    c.Acceleration = CellNumber(3);
    c.Velocity = CellNumber(2);
    c.Way = CellNumber(1);
}

void MainTable::ReadMode2Inputs(ProfileCalculator &c) const
{
    // The row numbers follow BuildMode2Table; the order of the assignments does not matter.
    c.PosTime = CellNumber(1);
    c.WayNumerator = CellNumber(2);
    c.WayDenominator = CellNumber(3);
    c.PeriodOfAcc = CellNumber(7);
    c.PeriodOfDec = CellNumber(8);
    c.Distance = CellNumber(4);
    c.MaxVel = CellNumber(5);
    c.MaxAcc = CellNumber(6);
    c.UnitsPerRevolution = CellNumber(9);
    c.Remark = table.CellText(10, kValueColumn);
}

std::string MainTable::FormatParameterFile(int mode) const
{
    // The cells go into a calculator of their own: the window's keeps its
    // inputs until a run reads the cells, so that selecting a mode again
    // still discards edits that no calculation used.
    ProfileCalculator inputs;
    // The one input without a row keeps what the file or the start gave it.
    inputs.MaxMotorVelocity = calculator.MaxMotorVelocity;
    // With another mode neither branch runs, and inputs keeps what a new calculator starts with,
    // apart from MaxMotorVelocity.
    if (mode == 1)
        ReadMode1Inputs(inputs);
    if (mode == 2)
        ReadMode2Inputs(inputs);
    return inputs.FormatParameterFile(mode);
}

void MainTable::ShowProfileResults(int firstRow)
{
    const ProfileSeries &p = calculator.ProfileSeries;
    // The texts must stay in the order of the labels in AppendResultRows: with firstRow 10 the
    // total time lands in row 13.
    const std::string texts[] = {
        FormatFixed(p.AccTime, 6),           FormatFixed(p.ConstTime, 6),
        FormatFixed(p.DecTime, 6),           FormatFixed(p.TotalTime, 6),
        FormatFixed(p.PeakVelocity, 6),      WholeNumberText(p.PeakAcceleration),
        WholeNumberText(p.PeakDecceleration)};
    int row = firstRow;
    for (const std::string &text : texts)
        table.SetCellText(row++, kValueColumn, text);
}

void MainTable::ColorBlock(int firstRow, int lastRow, std::uint32_t color)
{
    // lastRow is included. Only the value cell needs locking here, because AppendRow already gives
    // the label and unit cells a read-only style.
    for (int row = firstRow; row <= lastRow; ++row) {
        table.SetCellColor(row, kValueColumn, color);
        table.SetCellColor(row, kUnitColumn, color);
        table.SetReadOnly(row, kValueColumn, true);
    }
}

double MainTable::CellNumber(int row) const
{
    // A text such as "inf" comes back as that value and not as 0, so the calculator gets to see
    // it.
    return ParseCellNumber(table.CellText(row, kValueColumn));
}
