/*
 * Checks the main window's parameter table from its start values to the calculated results.
 * MainTable fills the grid from the calculator; a run reads the input cells back into the
 * calculator, calculates, and writes results and limits into the rows below. The fixture joins
 * these objects, and its tests build a mode's table before running that mode, then compare cell
 * texts or the calculator's fields and ErrorText. Two further tests check the conversion between
 * doubles and cell texts on its own, which the closing overflow test then exercises through the
 * whole table.
 */
#include "tables/main_table.h"

#include "tables/cell_numbers.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// The main window's start: both sample sets in the calculator, an empty grid.
struct MainTableFixture : ::testing::Test {
    MainTableFixture()
    {
        calculator.SetSampleValuesMode1();
        calculator.SetSampleValuesMode2();
    }
    // Column 0 holds the labels, column 1 the values and column 2 the units.
    std::string Value(int row) const { return table.CellText(row, 1); }

    // The order of the members counts: table is built on grid, and main on calculator and table,
    // so each must exist before what uses it.
    ProfileCalculator calculator;
    CGXGridCore grid;
    ParamTable table{grid};
    MainTable main{calculator, table};
};

struct CellCase {
    int row;
    const char *label;
    const char *value;
    const char *unit;
};

// Checks only the rows listed, all three columns of each. The trace adds the row number to a
// failure, which would otherwise point at the same three lines for every row.
void ExpectCells(const ParamTable &table, std::initializer_list<CellCase> cases)
{
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(table.CellText(c.row, 0), c.label);
        EXPECT_EQ(table.CellText(c.row, 1), c.value);
        EXPECT_EQ(table.CellText(c.row, 2), c.unit);
    }
}

TEST(MainTable, ModeTextsNameTheSelectionsItems)
{
    EXPECT_STREQ(MainTable::ModeText(1), "Mode1: Profile diagram");
    EXPECT_STREQ(MainTable::ModeText(2), "Mode2: Parameter calculating for positioning");
    // A mode outside 1 and 2 must give an empty text and not a null pointer, which EXPECT_STREQ
    // tells apart from "".
    EXPECT_STREQ(MainTable::ModeText(0), "");
    EXPECT_STREQ(MainTable::ModeText(3), "");
}

TEST_F(MainTableFixture, Mode1TableShowsTheStartValues)
{
    main.BuildMode1Table();
    EXPECT_EQ(grid.GetRowCount(), 25);
    EXPECT_EQ(grid.GetColCount(), 2);
    // The texts are compared byte for byte, spelling included. The superscripts are the single
    // Latin-1 bytes B2 and B3, while rows 23 and 25 have a plain 3.
    ExpectCells(table, {{0, "parameter", "value", "unit"},
                        {1, "distance", "200.000000", "units"},
                        {2, "velocity", "1000.000000", "units/s"},
                        {3, "acceleration", "40000", "units/s\xB2"},
                        {4, "deceleration", "40000", "units/s\xB2"},
                        {5, "acceleration jerk", "1000000", "units/s\xB3"},
                        {6, "deceleration jerk", "1000000", "units/s\xB3"},
                        {7, "units per revolution", "1.000000", "units/rev"},
                        {8, "remark", "sample 1", ""},
                        {9, "RESULTS", "", ""},
                        {13, "positioning (complete) time", "", "s"},
                        {16, "max. decceleration", "", "unit/s\xB2"},
                        {17, "Jovex6 limits", "", ""},
                        {18, "min velocity", "", "units/s"},
                        {23, "max Jerk acceleration", "", "units/s3"},
                        {25, "max Jerk deceleration", "", "units/s3"}});
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid.IsEditable(row, 1), row <= 8);
        EXPECT_FALSE(grid.IsEditable(row, 0));
        const auto colour = grid.GetStyle(row, 1).interior;
        // Rows 1 to 8 are inputs without a colour of their own, 9 to 16 the results in Yellow, and
        // 17 to 25 the limits in LightYellow. The unit column follows the value column, and the
        // labels stay uncoloured.
        EXPECT_EQ(colour,
                  row < 9 ? std::nullopt
                          : std::optional(row <= 16 ? MainTable::Yellow : MainTable::LightYellow));
        EXPECT_EQ(grid.GetStyle(row, 2).interior, colour);
        EXPECT_FALSE(grid.GetStyle(row, 0).interior.has_value());
    }
    EXPECT_EQ(grid.GetStyle(9, 1).horizontalAlignment, CGXStyle::HorizontalAlignment::Center);
    EXPECT_EQ(grid.GetDefaultRowHeight(), 25);
    EXPECT_EQ(grid.GetColWidth(0), 300);
    EXPECT_EQ(grid.GetColWidth(1), 100);
    EXPECT_EQ(grid.GetColWidth(2), 80);
}

TEST_F(MainTableFixture, Mode2TableHidesTheTravelRows)
{
    main.BuildMode2Table();
    EXPECT_EQ(grid.GetRowCount(), 34);
    ExpectCells(table, {{1, "positioning (complete) time", "10646.000000", "ms"},
                        {2, "travel distance per revolution numerator", "1.000000", "units"},
                        {3, "travel distance per revolution denumerator", "1.000000", ""},
                        {4, "distance", "200.000000", "units"},
                        {5, "max. velocity", "20.000000", "units/s"},
                        {6, "max acceleration", "4000", "units/s\xB2"},
                        {7, "period of acceleration", "50.000000", "%"},
                        {8, "period of decceleration", "50.000000", "%"},
                        {9, "units per revolution", "1.000000", "units/rev"},
                        {10, "remark", "sample 1", ""},
                        {11, "CALCULATED PARAMETERS", "", ""},
                        {12, "accelerating jerk", "", "unit/s\xB3"},
                        {17, "distance", "", "units"},
                        {18, "RESULTS", "", ""},
                        {26, "Jovex6 limits", "", ""},
                        {34, "max Jerk deceleration", "", "units/s3"}});
    for (int row = 1; row <= 34; ++row) {
        SCOPED_TRACE(row);
        // The two travel rows are hidden but still counted, so distance stays row 4 and the row
        // numbers in these tests do not shift.
        EXPECT_EQ(grid.IsRowHidden(row), row == 2 || row == 3);
        EXPECT_EQ(grid.IsEditable(row, 1), row <= 10);
    }
    EXPECT_EQ(grid.GetStyle(17, 1).horizontalAlignment, CGXStyle::HorizontalAlignment::Center);
    EXPECT_FALSE(grid.GetStyle(16, 1).horizontalAlignment.has_value());
    EXPECT_EQ(grid.GetStyle(11, 1).interior, MainTable::LightYellow);
    EXPECT_EQ(grid.GetStyle(18, 2).interior, MainTable::Yellow);
}

TEST_F(MainTableFixture, RunMode1WritesResultsAndLimits)
{
    main.BuildMode1Table();
    EXPECT_EQ(main.RunMode1(), 1);
    // With velocity 1000 and jerk 10^6 the acceleration peaks at the root of 10^9, 31622.78, below
    // the 40000 allowed; rows 15 and 16 show it cut to 31622. The 0.063246 is 2 * 1000 / 31622.78.
    // Covering 200 units at 1000 units/s takes 0.2 s, which gives 0.2 - 0.063246 = 0.136754 and,
    // for the complete time, 0.2 + 0.063246 = 0.263246.
    EXPECT_EQ(Value(10), "0.063246");
    EXPECT_EQ(Value(11), "0.136754");
    EXPECT_EQ(Value(13), "0.263246");
    EXPECT_EQ(Value(14), "1000.000000");
    EXPECT_EQ(Value(15), "31622");
    EXPECT_EQ(Value(16), "31622");
    const char *limits[] = {"1.15741e-05", "2000",        "0.24",  "1000000.00",
                            "29.80",       "80000000.00", "29.80", "80000000.00"};
    // The eight limits fill rows 18 to 25; row 17 above them is their heading and its value cell
    // stays empty.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Value(18 + i), limits[i]) << "row " << 18 + i;
    EXPECT_EQ(Value(17), "");
}

TEST_F(MainTableFixture, RunMode1ReadsTheCellsAsTyped)
{
    main.BuildMode1Table();
    grid.StoreUserValue(1, 1, "1e2");
    // Reading stops at the comma, so the velocity becomes 500 and not 500.9.
    grid.StoreUserValue(2, 1, "500,9");
    grid.StoreUserValue(7, 1, "2");
    grid.StoreUserValue(8, 1, "bench 7");
    EXPECT_EQ(main.RunMode1(), 1);
    EXPECT_EQ(calculator.Way, 100);
    EXPECT_EQ(calculator.Velocity, 500);
    EXPECT_EQ(calculator.Remark, "bench 7");
    EXPECT_EQ(Value(1), "1e2"); // inputs stay as typed
    // Twice the 2000 of the sample values, as units per revolution went from 1 to 2.
    EXPECT_EQ(Value(19), "4000");
    EXPECT_EQ(Value(21), "1000000.00"); // 500 units/s bound it below 2 * 10^6
    EXPECT_EQ(Value(23), "80000000.00");
}

TEST_F(MainTableFixture, RefusedMode1RunShowsZeros)
{
    main.BuildMode1Table();
    grid.StoreUserValue(1, 1, "0");
    EXPECT_EQ(main.RunMode1(), 0);
    EXPECT_EQ(calculator.ErrorText, "distance <= 0");
    // A refused run still writes its result cells: rows 10 to 14 with six decimals, rows 15 and 16
    // as whole numbers, hence the two forms of zero.
    for (int row = 10; row <= 14; ++row)
        EXPECT_EQ(Value(row), "0.000000") << "row " << row;
    EXPECT_EQ(Value(15), "0");
    EXPECT_EQ(Value(16), "0");
    EXPECT_EQ(Value(18), "0"); // limits before any check: the zeros they start with
}

struct BadCellCase {
    int row;
    std::string text;
    const char *message;
};

// Cells are not refused when typed; bad text surfaces in the run. Text that is no number, or
// empty, ends in the "<= 0" message. 1e999 overflows to infinity and is reported as not finite,
// but -1e999 is caught by the "<= 0" message.
TEST_F(MainTableFixture, BadCellsEndInTheCalculationsMessage)
{
    const BadCellCase cases[] = {
        {2, "abc", "velocity <= 0"},
        {1, "", "distance <= 0"},
        {1, "1e999", "distance is not a finite number"},
        {7, "1e999", "units per revolution is not a finite number"},
        {1, "-1e999", "distance <= 0"},
    };
    for (const BadCellCase &c : cases) {
        SCOPED_TRACE(c.text);
        calculator.SetSampleValuesMode1(); // a run keeps what it read
        main.BuildMode1Table();
        ASSERT_TRUE(grid.StoreUserValue(c.row, 1, c.text));
        EXPECT_EQ(main.RunMode1(), 0);
        EXPECT_EQ(calculator.ErrorText, c.message);
    }
    // The last case left a distance of minus infinity in the calculator, and the run below would
    // be refused with it.
    calculator.SetSampleValuesMode1();
    main.BuildMode1Table();
    const std::string longRemark(100000, 'r');
    ASSERT_TRUE(grid.StoreUserValue(8, 1, longRemark));
    EXPECT_EQ(main.RunMode1(), 1);
    EXPECT_EQ(calculator.Remark, longRemark);
}

TEST_F(MainTableFixture, RunMode2WritesParametersAndKeepsThemOnFailure)
{
    main.BuildMode2Table();
    EXPECT_EQ(main.RunMode2(), 1);
    EXPECT_EQ(Value(12), "195"); // 194.715 rounded
    EXPECT_EQ(Value(13), "55");
    EXPECT_EQ(Value(16), "20.000000");
    EXPECT_EQ(Value(17), "200.000000");
    EXPECT_EQ(Value(22), "10.646000");
    EXPECT_EQ(Value(27), "1.15741e-05");
    // Half a percent is too short a period. Unlike a refused mode 1 run, this one leaves the
    // earlier results in rows 12 and 22 standing.
    grid.StoreUserValue(7, 1, "0.5");
    EXPECT_EQ(main.RunMode2(), 0);
    EXPECT_EQ(calculator.ErrorText, "period of acceleration to low");
    EXPECT_EQ(Value(12), "195");
    EXPECT_EQ(Value(22), "10.646000");
}

TEST_F(MainTableFixture, Mode1TableAfterMode2ShowsWhatMode2Calculated)
{
    main.BuildMode2Table();
    ASSERT_EQ(main.RunMode2(), 1);
    main.BuildMode1Table();
    EXPECT_EQ(Value(2), "20.000000");
    // The same 194.715 that mode 2 showed as 195: this jerk cell cuts the fraction off instead of
    // rounding.
    EXPECT_EQ(Value(5), "194");
    // Building the table anew leaves the result cells empty until the next run.
    EXPECT_EQ(Value(13), "");
}

struct NumberCase {
    double value;
    const char *whole;
    const char *rounded;
};

// Rounding behaves as adding 0.5 and then cutting the fraction: 12.5 becomes 13.0 and gives 13,
// -12.5 becomes -12.0 and -12.7 becomes -12.2, both giving -12. Finite values beyond a 32-bit int
// end at its limits, while infinities and NaN keep their names.
TEST(CellNumbers, TruncateAndRoundHalfUp)
{
    const NumberCase cases[] = {
        {12.5, "12", "13"},
        {12.4, "12", "12"},
        {99.9, "99", "100"},
        {-12.5, "-12", "-12"},
        {-12.7, "-12", "-12"},
        {0.5, "0", "1"},
        {1e300, "2147483647", "2147483647"},
        {-1e300, "-2147483648", "-2147483648"},
        {std::nan(""), "nan", "nan"},
        {HUGE_VAL, "inf", "inf"},
        {-HUGE_VAL, "-inf", "-inf"},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(WholeNumberText(c.value), c.whole);
        EXPECT_EQ(RoundedNumberText(c.value), c.rounded);
    }
}

TEST(CellNumbers, ValuesThatAreNotFiniteReadBackAsThemselves)
{
    for (const double value : {HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ParseCellNumber(RealNumberText(value)), value);
        EXPECT_EQ(ParseCellNumber(WholeNumberText(value)), value);
    }
    // NaN never equals itself, so it needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(ParseCellNumber(RealNumberText(std::nan("")))));
    // Every other text reads as the decimal conversion reads it.
    for (const char *text : {"2.5", "1e999", " inf", "infinity", "Inf", "nan1", "40000", ""}) {
        SCOPED_TRACE(text);
        const double parsed = ParseCellNumber(text);
        // Equality would fail for NaN too, so this also shows that "nan1" is not taken for one.
        EXPECT_EQ(parsed, ParseDecimal(text));
    }
}

// An input too large for a double: loaded from a file, typed into its cell, or
// brought back into a rebuilt table, the run names it for what it is.
struct OverflowCase {
    int mode;
    int row;
    // The calculator's field that belongs to the cell at row; the two must name the same input,
    // since the test sets the value once through each.
    double ProfileCalculator::*input;
    bool typable; // whole-number cells take at most 11 digits: always finite
    const char *message;
};

TEST_F(MainTableFixture, AnOverflowingInputIsNotAFiniteNumberAfterTheTableRoundTrip)
{
    using C = ProfileCalculator;
    const OverflowCase cases[] = {
        {1, 1, &C::Way, true, "distance is not a finite number"},
        {1, 2, &C::Velocity, true, "velocity is not a finite number"},
        {1, 3, &C::Acceleration, false, "acceleration is not a finite number"},
        {1, 6, &C::DecJerk, false, "decceleration jerk is not a finite number"},
        {1, 7, &C::UnitsPerRevolution, true, "units per revolution is not a finite number"},
        {2, 1, &C::PosTime, true, "positioning time is not a finite number"},
        {2, 4, &C::Distance, true, "distance is not a finite number"},
        {2, 6, &C::MaxAcc, false, "max. acceleration is not a finite number"},
        {2, 7, &C::PeriodOfAcc, true, "period of acceleration is not a finite number"},
    };
    for (const OverflowCase &c : cases) {
        SCOPED_TRACE(c.message);
        // Building writes the calculator's values into the cells and the run reads them back, so
        // an infinity has to survive as text in between.
        const auto buildAndRun = [&] {
            if (c.mode == 1)
                main.BuildMode1Table();
            else
                main.BuildMode2Table();
            return c.mode == 1 ? main.RunMode1() : main.RunMode2();
        };
        // As a parameter file with the value 1e999 leaves it.
        calculator.SetSampleValuesMode1();
        // Both sets are loaded afresh, so the overflowing input is the only bad value and no
        // earlier case's infinity is left.
        calculator.SetSampleValuesMode2();
        calculator.*c.input = ParseDecimal("1e999");
        EXPECT_EQ(buildAndRun(), 0);
        EXPECT_EQ(calculator.ErrorText, c.message);
        if (!c.typable)
            continue;
        calculator.SetSampleValuesMode1();
        calculator.SetSampleValuesMode2();
        // A good run first shows that the failure after it comes from the typed cell alone.
        ASSERT_EQ(buildAndRun(), 1);
        ASSERT_TRUE(grid.StoreUserValue(c.row, 1, "1e999"));
        // Run without building again, which would replace the typed text with the calculator's
        // value.
        EXPECT_EQ(c.mode == 1 ? main.RunMode1() : main.RunMode2(), 0);
        EXPECT_EQ(calculator.ErrorText, c.message);
        // The run above kept the infinity in the calculator; the rebuilt table now shows it as
        // text, and reading that must lead to the same message.
        EXPECT_EQ(buildAndRun(), 0);
        EXPECT_EQ(calculator.ErrorText, c.message);
    }
}

} // namespace
