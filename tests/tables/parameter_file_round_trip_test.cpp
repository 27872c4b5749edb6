/*
 * Checks that saving a parameter table and opening the file elsewhere loses nothing. One Session
 * builds a table from its calculator's inputs, takes typed cells and formats them as file text; a
 * second Session loads that text, rebuilds the table and runs the same calculation. Cells are
 * compared as text and profiles bit by bit. Further tests fix the exact file format and check that
 * formatting does not change the calculator.
 */
#include "tables/main_table.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A window's table and calculator, started as the main window starts.
struct Session {
    Session()
    {
        calculator.SetSampleValuesMode1();
        calculator.SetSampleValuesMode2();
    }

    // Every mode other than 1 builds the second table, so a load that returns an unexpected mode
    // shows up only when the caller checks what Open returns.
    void Build(int mode) { mode == 1 ? main.BuildMode1Table() : main.BuildMode2Table(); }
    int Run(int mode) { return mode == 1 ? main.RunMode1() : main.RunMode2(); }

    // Opens a file as the unattended run's load step does.
    int Open(const std::string &path)
    {
        // The order matters: the path is set before loading, and the table is built after it, so
        // that its cells show the loaded inputs and not the samples.
        calculator.ParamFile.path = path;
        const int mode = calculator.LoadParameterFile();
        Build(mode);
        return mode;
    }

    // The members refer to one another, so their order counts: the table needs the grid, and main
    // needs the calculator and the table.
    ProfileCalculator calculator;
    CGXGridCore grid;
    ParamTable table{grid};
    MainTable main{calculator, table};
};

void ExpectSameCells(const CGXGridCore &expected, const CGXGridCore &actual)
{
    // Stops this helper alone when the sizes differ, so that no cell outside the smaller grid is
    // read; the calling test goes on.
    ASSERT_EQ(expected.GetRowCount(), actual.GetRowCount());
    // Both bounds are inclusive because row 0 and column 0 come before the counted ones.
    for (int row = 0; row <= expected.GetRowCount(); ++row)
        for (int col = 0; col <= expected.GetColCount(); ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", col " << col);
            EXPECT_EQ(expected.GetValueRowCol(row, col), actual.GetValueRowCol(row, col));
        }
}

bool SameBits(const std::vector<double> &a, const std::vector<double> &b)
{
    // Comparing bytes is stricter than ==: 0.0 and -0.0 differ, while a NaN equals its exact copy.
    // An empty vector may have a null data pointer, which memcmp must not be given.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

void ExpectSameProfile(const ProfileSeries &expected, const ProfileSeries &actual)
{
    EXPECT_EQ(expected.SampleCount, actual.SampleCount);
    EXPECT_TRUE(SameBits(expected.SampleTime, actual.SampleTime));
    EXPECT_TRUE(SameBits(expected.SampleJerk, actual.SampleJerk));
    EXPECT_TRUE(SameBits(expected.SampleAcceleration, actual.SampleAcceleration));
    EXPECT_TRUE(SameBits(expected.SampleVelocity, actual.SampleVelocity));
    EXPECT_TRUE(SameBits(expected.SampleDistance, actual.SampleDistance));
    const double before[] = {expected.TotalTime, expected.PeakVelocity, expected.PeakAcceleration};
    const double after[] = {actual.TotalTime, actual.PeakVelocity, actual.PeakAcceleration};
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
}

struct RoundTripCase {
    const char *name;
    int mode;
    // Cells typed before saving: row, text. Texts in the table's own form come
    // back as typed; others come back as the table writes their values.
    std::vector<std::pair<int, const char *>> typed;
    // Lists just the rows worth checking after opening; the full grids are compared later.
    std::vector<std::pair<int, const char *>> reopened;
};

// "Prüfstand 3 – Achse ²" in the code page's bytes.
const char *const kRemark = "Pr\xFC"
                            "fstand 3 \x96 Achse \xB2";

// Typed text that is not in the table's form shows how it is read: "1e3" comes back as
// "1000.000000", and "2,5" as "2.000000" because the number ends at the comma.
const RoundTripCase kRoundTrips[] = {
    {"mode 1 as built", 1, {}, {{1, "200.000000"}, {5, "1000000"}, {8, "sample 1"}}},
    {"mode 1 typed",
     1,
     {{1, "123.456789"}, {2, "1e3"}, {3, "40001"}, {7, "2,5"}, {8, kRemark}},
     {{1, "123.456789"}, {2, "1000.000000"}, {3, "40001"}, {7, "2.000000"}, {8, kRemark}}},
    {"mode 1 tiny distance", 1, {{1, "0.000001"}}, {{1, "0.000001"}}},
    {"mode 2 as built", 2, {}, {{1, "10646.000000"}, {6, "4000"}, {10, "sample 1"}}},
    {"mode 2 typed",
     2,
     {{1, "10646.5"}, {2, "3"}, {5, "40"}, {6, "5000"}, {7, "30"}, {10, kRemark}},
     {{1, "10646.500000"},
      {2, "3.000000"},
      {5, "40.000000"},
      {6, "5000"},
      {7, "30.000000"},
      {10, kRemark}}},
};

// Save, open in a fresh window, calculate both: the same table, the same
// profile, bit for bit.
TEST(ParameterFileRoundTrip, GivesTheSameTableAndCalculation)
{
    for (const RoundTripCase &c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Session saved;
        saved.Build(c.mode);
        for (const auto &[row, text] : c.typed)
            saved.grid.StoreUserValue(row, 1, text);
        const std::string path = dir.WriteFile("saved.ini", saved.main.FormatParameterFile(c.mode));

        // Starts from the sample values, so every typed value it shows later must have come
        // through the file.
        Session opened;
        ASSERT_EQ(opened.Open(path), c.mode);
        for (const auto &[row, text] : c.reopened)
            EXPECT_EQ(opened.table.CellText(row, 1), text) << "row " << row;

        const int calculated = saved.Run(c.mode);
        EXPECT_EQ(calculated, 1) << saved.calculator.ErrorText;
        // Runs on the reopened texts; the typed ones are put in afterwards, for the cell
        // comparison alone.
        EXPECT_EQ(opened.Run(c.mode), calculated);
        // The typed cells stay as typed in the saved session: compare the rest.
        for (const auto &[row, text] : c.typed)
            opened.grid.StoreUserValue(row, 1, text);
        ExpectSameCells(saved.grid, opened.grid);
        ExpectSameProfile(saved.calculator.ProfileSeries, opened.calculator.ProfileSeries);
    }
}

TEST(ParameterFileRoundTrip, WritesTheModesSectionInTheReadersFormat)
{
    Session session;
    session.Build(1);
    // The table would show this as 0.100000, but the file holds the short form 0.1.
    session.grid.StoreUserValue(2, 1, "0.1");
    EXPECT_EQ(session.main.FormatParameterFile(1),
              "[input]\r\nCalcMode=1\r\n\r\n[MODE1]\r\nWay=200\r\nVelocity=0.1\r\n"
              "Acceleration=40000\r\nDecceleration=40000\r\nAccJerk=1000000\r\n"
              "DecJerk=1000000\r\nUnitsPerRevolution=1\r\nREM=sample 1\r\n");

    session.calculator.MaxMotorVelocity = 350.5;
    session.Build(2);
    const std::string mode2 = session.main.FormatParameterFile(2);
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(mode2.rfind("[input]\r\nCalcMode=2\r\n\r\n[MODE2]\r\nPosTime=10646\r\n", 0), 0u);
    // The one input without a row keeps its value.
    EXPECT_NE(mode2.find("\r\nMaxMotorVelocity=350.5\r\n"), std::string::npos);
    EXPECT_EQ(mode2.find("MODE1"), std::string::npos);
}

TEST(ParameterFileRoundTrip, SavingLeavesTheCalculatorsInputsAlone)
{
    Session session;
    session.Build(1);
    session.grid.StoreUserValue(2, 1, "123");
    session.main.FormatParameterFile(1);
    // Still the sample value: the typed 123 goes into the file text and not into the calculator.
    EXPECT_EQ(session.calculator.Velocity, 1000);
}

} // namespace
