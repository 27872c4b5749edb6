// The page's session on the core, natively: what the browser edition's
// script shows and hands on comes from here.

#include "page_session.h"

#include "run/parameter_file_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row as a newly made session must show it. In the cases below maxLength is 11 for the
// editable whole-number rows and 0 for the others.
struct RowCase {
    int mode;
    int row;
    const char *label;
    const char *value;
    const char *unit;
    bool editable;
    int maxLength;
    const char *color; // "" when the cells keep the grid's colour
};

TEST(PageSession, ShowsTheRowsOfTheSelectedModeWithTheirCellRules)
{
    const RowCase cases[] = {
        {1, 1, "distance", "200.000000", "units", true, 0, ""},
        {1, 3, "acceleration", "40000", "units/s\u00B2", true, 11, ""},
        {1, 8, "remark", "sample 1", "", true, 0, ""},
        {1, 10, "accelerating time ta", "", "s", false, 0, "#ffff00"},
        {1, 25, "max Jerk deceleration", "", "units/s3", false, 0, "#ffff80"},
        {2, 1, "positioning (complete) time", "10646.000000", "ms", true, 0, ""},
        {2, 6, "max acceleration", "4000", "units/s\u00B2", true, 11, ""},
        {2, 12, "accelerating jerk", "", "unit/s\u00B3", false, 0, "#ffff80"},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.row));
        // A session of its own for each case keeps the sample values free of what earlier cases
        // did.
        PageSession session;
        session.SelectMode(c.mode);
        EXPECT_EQ(session.RowCount(), c.mode == 1 ? 25 : 34);
        const PageRow row = session.Row(c.row);
        EXPECT_EQ(row.label, c.label);
        EXPECT_EQ(row.value, c.value);
        EXPECT_EQ(row.unit, c.unit);
        EXPECT_EQ(row.editable, c.editable);
        EXPECT_EQ(row.maxLength, c.maxLength);
        // The flag and the colour text must agree: a row is coloured exactly when a colour is
        // expected.
        EXPECT_EQ(row.colored, *c.color != '\0');
        EXPECT_EQ(row.color, c.color);
        EXPECT_FALSE(row.hidden);
    }
    PageSession mode2;
    mode2.SelectMode(2);
    // Hidden rows still count: the rows after them keep their numbers, and RowCount includes them.
    EXPECT_TRUE(mode2.Row(2).hidden);
    EXPECT_TRUE(mode2.Row(3).hidden);
    EXPECT_TRUE(mode2.Row(17).centred);
}

struct TypingCase {
    int row;
    const char *text;
    bool accepted;
};

TEST(PageSession, WholeNumberCellsTakeDigitsOnlyWhileTyping)
{
    PageSession session;
    session.SelectMode(1);
    // Typing is checked for digits and length only. "12345678901" passes with 11 characters
    // although it exceeds an int, and row 1 takes even "abc"; such texts are left for CommitCell
    // to refuse.
    const TypingCase cases[] = {
        {3, "123", true},         {3, "12a", false},          {3, "-5", false},
        {3, "12345678901", true}, {3, "123456789012", false}, {1, "abc", true},
        {8, "any text", true},
    };
    for (const TypingCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(session.AcceptsTyping(c.row, c.text), c.accepted);
    }
    // The message names the first character that does not belong, here the 'e' of "4e4".
    const StatusMessage refused = session.TypingRefusal(3, "4e4");
    EXPECT_TRUE(refused.alert);
    EXPECT_EQ(refused.text, "acceleration takes whole numbers only: 'e' left out");
}

TEST(PageSession, ARefusedCommitKeepsTheOldValueAndSaysWhy)
{
    PageSession session;
    session.SelectMode(1);
    // 3000000000 consists of digits only and would pass while typing, but it is above 2147483647,
    // the largest int.
    const StatusMessage refused = session.CommitCell(3, "3000000000");
    EXPECT_TRUE(refused.alert);
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message and leaves its wording after the number open.
    EXPECT_EQ(refused.text.rfind("ERROR:\n3000000000", 0), 0u) << refused.text;
    EXPECT_EQ(session.Row(3).value, "40000");
    // The limit itself is accepted; an empty text is the sign of success.
    EXPECT_EQ(session.CommitCell(3, "2147483647").text, "");
    EXPECT_EQ(session.Row(3).value, "2147483647");
    // Text that is no number is refused too, and said so.
    EXPECT_EQ(session.CommitCell(1, "abc").text,
              "ERROR:\ndistance takes numbers only: 'abc' of \"abc\" not understood");
    EXPECT_EQ(session.Row(1).value, "200.000000");
}

TEST(PageSession, CalculatesIntoTheTableAndTheChart)
{
    PageSession session;
    session.SelectMode(1);
    const StatusMessage calculated = session.Calculate();
    EXPECT_FALSE(calculated.alert);
    EXPECT_EQ(calculated.text, "");
    // The table and the chart must show the same result: 0.263246 in the cell, rounded to 0.263 in
    // the chart's text.
    EXPECT_EQ(session.Row(13).value, "0.263246");
    EXPECT_EQ(session.Chart().TotalTimeText(), "t=0.263s [1052]");

    // A negative distance is a valid number, so the commit takes it and the failure comes only
    // from the calculation.
    session.CommitCell(1, "-5");
    const StatusMessage failed = session.Calculate();
    EXPECT_TRUE(failed.alert);
    EXPECT_EQ(failed.text.rfind("ERROR:\n", 0), 0u);
    // The failed calculation also clears the chart, so the earlier result does not stay beside an
    // error.
    EXPECT_EQ(session.Chart().TotalTimeText(), "");
}

TEST(PageSession, ExportsTheBytesOfTheUnattendedRunOfTheSameFile)
{
    for (const char *example : {"mode1.ini", "mode2.ini"}) {
        SCOPED_TRACE(example);
        const std::string path = std::string(J6_EXAMPLES_DIR) + "/" + example;
        PageSession session;
        const OpenOutcome opened = session.OpenParameterFile(path, example);
        EXPECT_TRUE(opened.opened);
        EXPECT_FALSE(opened.status.alert);
        EXPECT_EQ(opened.status.text, std::string("Parameter file opened:\n") + example);
        std::string refusal;
        // Opening a file calculates nothing, so there is no export until Calculate has run.
        EXPECT_FALSE(session.FormatExport(2026, 1, 31, '.', refusal));
        session.Calculate();
        ParameterFileRun run;
        run.Run(path);
        // The date is passed in, which keeps the bytes independent of the clock. The unattended
        // run is also given the version text, while the session supplies its own, so the two must
        // match.
        for (char separator : {'.', ','})
            EXPECT_EQ(session.FormatExport(2026, 1, 31, separator, refusal),
                      run.FormatExport({"1.2.0.2", 2026, 1, 31, separator}));
    }
}

TEST(PageSession, AFileThatCannotBeOpenedLeavesTheTableAsItWas)
{
    TempDir dir;
    // The length is given because the bytes contain a zero; without it the string would end after
    // "BM".
    const std::string binary = dir.WriteFile("logo.bmp", std::string("BM\0\x01\xFF\xFE", 6));
    // The path is what gets opened, the name is what the user sees: the messages carry the name,
    // not the temporary path.
    struct OpenCase {
        std::string path;
        const char *name;
        const char *message;
    } cases[] = {
        {binary, "logo.bmp", "logo.bmp names no calculation mode (CalcMode 1 or 2)"},
        {(dir.Path() / "missing.ini").string(), "missing.ini",
         "cannot read missing.ini: No such file or directory"},
        {dir.Path().string(), "folder", "cannot read folder: Is a directory"},
    };
    for (const OpenCase &c : cases) {
        SCOPED_TRACE(c.name);
        PageSession session;
        // Mode 2 with a changed first row is a state no new session has, so a table reset or half
        // loaded by the failed opening would be noticed.
        session.SelectMode(2);
        session.CommitCell(1, "500");
        const OpenOutcome opened = session.OpenParameterFile(c.path, c.name);
        EXPECT_FALSE(opened.opened);
        EXPECT_TRUE(opened.status.alert);
        EXPECT_EQ(opened.status.text, c.message);
        EXPECT_EQ(session.Mode(), 2);
        EXPECT_EQ(session.Row(1).value, "500");
    }
}

TEST(PageSession, CopiesTheTableAsTabSeparatedText)
{
    PageSession session;
    session.SelectMode(1);
    const std::string text = session.TableText();
    // Tabs between label, value and unit and a line break after them let a spreadsheet put the
    // paste into cells.
    EXPECT_NE(text.find("distance\t200.000000\tunits\n"), std::string::npos) << text;
    EXPECT_NE(text.find("acceleration\t40000\tunits/s\u00B2\n"), std::string::npos);
}

} // namespace
