/*
 * Checks the text FormatCsvExport makes of the grid, the profile series and the error text. A
 * fixture owns the calculator and the grid, and the main table works on both; a test builds the
 * table of one mode, stores user values where it needs them, runs the mode and then formats the
 * result. The text is compared with literal lines, with the series read back from it, or with what
 * printf makes of the same numbers. Where a run cannot easily give a case, the test writes into
 * the calculator's series or error text before it exports.
 */
#include "export/csv_export.h"

#include "engine/profile_calculator.h"
#include "support/temp_dir.h"
#include "tables/main_table.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

namespace {

// A lone line feed does not split, so it stays visible inside a line. Text after the last CR LF is
// not returned but fails the calling test. "a\r\n\r\n" gives "a" and "".
std::vector<std::string> SplitCrLfLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last line break";
    return lines;
}

// std::getline yields no empty field after a closing ';', so "1;2;" gives two fields and a sample
// line of six values gives six.
std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ';');)
        fields.push_back(field);
    return fields;
}

// A calculated Mode 1 table, as the main window has it after "&CALC".
struct ExportFixture : ::testing::Test {
    ExportFixture()
    {
        calculator.SetSampleValuesMode1();
        calculator.SetSampleValuesMode2();
    }
    // The date is fixed to keep the first line predictable; the one-digit month and day show the
    // padding to 2026-03-09.
    std::string Export(char separator) const
    {
        return FormatCsvExport(
            {grid, calculator.ProfileSeries, calculator.ErrorText, version, 2026, 3, 9, separator});
    }

    // Members are initialised in this order: table refers to grid, and main to calculator and
    // table, so main has to come after them.
    ProfileCalculator calculator;
    CGXGridCore grid;
    ParamTable table{grid};
    MainTable main{calculator, table};
    const std::string version = "1.2.0.2";
};

TEST_F(ExportFixture, WritesTheTableAndTheProfileLineByLine)
{
    main.BuildMode1Table();
    ASSERT_EQ(main.RunMode1(), 1);
    const std::string text = Export('.');
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1); // no bare line feeds
    const std::vector<std::string> lines = SplitCrLfLines(text);
    const ProfileSeries &p = calculator.ProfileSeries;
    // Title and blank line, 25 table rows, two blank lines, three lines of profile heading, the
    // column names, then one line per sample: sample 1 is lines[33].
    ASSERT_EQ(lines.size(), 2 + 25 + 2 + 3 + 1 + 1052u);
    EXPECT_EQ(lines[0], "J6 Kurvex Export V 1.2.0.2;2026-03-09;");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "distance;200.000000;units;");
    EXPECT_EQ(lines[4], "acceleration;40000;units/s\xB2;");
    EXPECT_EQ(lines[10], "RESULTS;;;");
    EXPECT_EQ(lines[14], "positioning (complete) time;0.263246;s;");
    EXPECT_EQ(lines[19], "min velocity;1.15741e-05;units/s;");
    EXPECT_EQ(lines[27], "");
    EXPECT_EQ(lines[28], "");
    EXPECT_EQ(lines[29], "Profile (Points); 1052");
    EXPECT_EQ(lines[30], "Time div [ms];0.250");
    EXPECT_EQ(lines[31], "");
    EXPECT_EQ(lines[32], "step;time [ms];jerk [units/s\xB3];accel/decel[units/s\xB2];"
                         "velocity [units/s];distance[units];");
    // Each value is the one before times the 0.00025 s step: jerk 1000000 gives 250, that gives
    // 0.0625, and that gives 0.0000156250.
    EXPECT_EQ(lines[33], "1;0.2500000000;1000000.0000000000;250.0000000000;"
                         "0.0625000000;0.0000156250;");
    // Reading the sample lines back gives the series, to ten decimals.
    for (int i = 1; i <= p.SampleCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const std::vector<std::string> fields = Fields(lines[32 + index]);
        ASSERT_EQ(fields.size(), 6u) << "sample " << i;
        EXPECT_EQ(fields[0], FormatInt(i));
        // The series holds seconds, the file milliseconds. Rounding to ten decimals errs by at
        // most half of the tolerance.
        EXPECT_NEAR(ParseDecimal(fields[1]), p.SampleTime[index] * 1000, 1e-10);
        EXPECT_NEAR(ParseDecimal(fields[4]), p.SampleVelocity[index], 1e-10);
        EXPECT_NEAR(ParseDecimal(fields[5]), p.SampleDistance[index], 1e-10);
    }
    // The last time is the end of the positioning, 0.263246 s, not 1052 steps of 0.25 ms, which
    // would be 263 ms.
    EXPECT_EQ(lines.back(), "1052;263.2455532034;0.0000000000;0.0000000000;0.0000000000;"
                            "200.0000000000;");
}

// printf's text of a sample's numbers with the local separator, built the slow
// way that cannot get them wrong.
std::string PrintfSampleLine(const ProfileSeries &p, std::size_t i, char separator)
{
    std::string line = std::to_string(i);
    for (double value : {p.SampleTime[i] * 1000, p.SampleJerk[i], p.SampleAcceleration[i],
                         p.SampleVelocity[i], p.SampleDistance[i]}) {
        // The longest number tested, 1e300, takes 301 digits, a point and ten decimals: 312
        // characters.
        char text[512];
        std::snprintf(text, sizeof text, "%.10f", value);
        line += ';';
        line += ToLocalDecimal(text, separator);
    }
    return line + ';';
}

TEST_F(ExportFixture, SampleLinesHoldPrintfsTextsOfTheSeries)
{
    main.BuildMode1Table();
    // Stored between building and running, so that the run calculates with it.
    grid.StoreUserValue(1, 1, "186");
    ASSERT_EQ(main.RunMode1(), 1);
    // Values the profile would not have, for the formatter's slow paths.
    ProfileSeries &p = calculator.ProfileSeries;
    // printf keeps the sign of a negative zero: "-0.0000000000". The -1e-12 below rounds to the
    // same text.
    p.SampleJerk[2] = -0.0;
    p.SampleAcceleration[3] = -std::numeric_limits<double>::infinity();
    p.SampleVelocity[4] = 1e300;
    p.SampleDistance[5] = std::nan("");
    p.SampleDistance[6] = -1e-12;
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        const std::vector<std::string> lines = SplitCrLfLines(Export(separator));
        const std::size_t linesBeforeSamples = 33;
        const auto count = static_cast<std::size_t>(p.SampleCount);
        ASSERT_EQ(lines.size(), linesBeforeSamples + count);
        for (std::size_t i = 1; i <= count; ++i)
            ASSERT_EQ(lines[linesBeforeSamples - 1 + i], PrintfSampleLine(p, i, separator));
    }
}

TEST_F(ExportFixture, HiddenRowsAreLeftOut)
{
    main.BuildMode2Table();
    ASSERT_EQ(main.RunMode2(), 1);
    const std::string text = Export('.');
    EXPECT_EQ(text.find("travel distance"), std::string::npos);
    // The leading line break makes this match a whole row, not the end of a longer name.
    EXPECT_NE(text.find("\r\nmax. velocity;20.000000;units/s;\r\n"), std::string::npos);
    EXPECT_NE(text.find("Profile (Points); 1330\r\nTime div [ms];8.000\r\n"), std::string::npos);
}

TEST_F(ExportFixture, DecimalCommaReachesEveryNumberAndTheRemark)
{
    main.BuildMode1Table();
    grid.StoreUserValue(8, 1, "run 1.5");
    ASSERT_EQ(main.RunMode1(), 1);
    const std::string text = Export(',');
    EXPECT_NE(text.find("distance;200,000000;units;"), std::string::npos);
    // The user's own text is converted like the numbers; the unit of this row is empty.
    EXPECT_NE(text.find("remark;run 1,5;;"), std::string::npos);
    EXPECT_NE(text.find("Time div [ms];0,250"), std::string::npos);
    EXPECT_NE(text.find("\r\n1;0,2500000000;1000000,0000000000;"), std::string::npos);
    // The version and the date keep their points and dashes.
    EXPECT_EQ(text.rfind("J6 Kurvex Export V 1.2.0.2;2026-03-09;", 0), 0u);
}

TEST_F(ExportFixture, FailedOrShortProfilesWriteTheError)
{
    main.BuildMode1Table();
    grid.StoreUserValue(1, 1, "0");
    ASSERT_EQ(main.RunMode1(), 0);
    // Two lines set by hand: the bare line feed between them must come out as CR LF.
    calculator.ErrorText = "first\nsecond";
    const std::string text = Export('.');
    EXPECT_NE(text.find(";\r\n\r\n\r\nERROR:  ;first\r\nsecond\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Profile"), std::string::npos);
    // "\r\nsecond\r\n" is ten characters, so nothing may follow the error text.
    EXPECT_EQ(text.substr(text.size() - 10), "\r\nsecond\r\n");
}

TEST_F(ExportFixture, OneHundredSamplesAreTheErrorCaseAndOneMoreAProfile)
{
    calculator.ProfileSeries.SampleCount = 100;
    // The count is set first, so that the series is allocated for it before the export reads it.
    calculator.AllocateSeries();
    EXPECT_NE(Export('.').find("ERROR:  ;"), std::string::npos);
    calculator.ProfileSeries.SampleCount = 101;
    calculator.AllocateSeries();
    const std::string text = Export('.');
    EXPECT_EQ(text.find("ERROR"), std::string::npos);
    EXPECT_NE(text.find("Profile (Points); 101\r\n"), std::string::npos);
}

TEST(ToLocalDecimal, SwapsTheSeparator)
{
    EXPECT_EQ(ToLocalDecimal("1,5 and 2.5", '.'), "1.5 and 2.5");
    EXPECT_EQ(ToLocalDecimal("1,5 and 2.5", ','), "1,5 and 2,5");
    // Any character can be the separator; points and commas both turn into it.
    EXPECT_EQ(ToLocalDecimal("1.5", '\''), "1'5");
}

} // namespace
