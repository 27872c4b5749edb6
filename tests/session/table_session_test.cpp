/*
 * Drives a TableSession the way a user would: open a file, choose a mode, edit cells, calculate,
 * export and save. The session links the table to the bytes of the opened file, so many tests
 * compare SaveBytes with the original text and allow only the edited values to differ. Others
 * follow the calculation, which exists from Calculate until an edit or a mode switch discards it,
 * and the rules by which a cell takes or refuses text. Most tests pass bytes straight in; only the
 * last one reads from disk.
 */
#include "session/table_session.h"

#include "run/parameter_file_run.h"
#include "run/status_text.h"
#include "support/temp_dir.h"
#include "tables/cell_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The grid column that holds the values; the tests address cells by row alone.
constexpr int kValue = 1;

// A file of both modes as a user keeps it: comments, a key and a section of
// the user's own, Unix line ends, and values the table writes otherwise.
const std::string kGantryFile = "; axis 2 of the gantry\n"
                                "[input]\n"
                                "CalcMode=1\n"
                                "Operator=J. Doe\n"
                                "\n"
                                "[MODE1]\n"
                                "Way = 200\n"
                                "Velocity=1000\n"
                                "Acceleration=40000.0\n"
                                "Decceleration=40000\n"
                                "AccJerk=1000000\n"
                                "DecJerk=1000000\n"
                                "UnitsPerRevolution=1\n"
                                "REM=axis 2\n"
                                "\n"
                                "; the same move for a fixed time\n"
                                "[MODE2]\n"
                                "PosTime=500\n"
                                "WayNumerator=1\n"
                                "WayDenominator=1\n"
                                "MaxMotorVelocity=20\n"
                                "MaxVel=2000\n"
                                "MaxAcc=40000\n"
                                "Distance=300\n"
                                "PeriodOfAcc=30\n"
                                "PeriodOfDec=30\n"
                                "UnitsPerRevolution=2\n"
                                "REM=positioning\n"
                                "[Custom]\n"
                                "key=value\n";

// Swaps only the first occurrence. The check fails the test when the text to replace is absent;
// otherwise an expected string could pass through unchanged and the comparison would prove
// nothing.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// GoogleTest builds a new fixture for each test, so each one starts with a session that has no
// file open and no calculation.
struct Session : ::testing::Test {
    std::string Value(int row) const { return session.Grid().GetValueRowCol(row, kValue); }
    // For edits that must succeed. Tests that expect a refusal call CommitInput directly.
    void Commit(int row, const std::string &text)
    {
        const CellInputRules::Commit commit = session.CommitInput(row, kValue, text);
        EXPECT_TRUE(commit.stored) << row << ": " << commit.refusal;
    }
    // Opens from memory, with an empty path and the shown name "axis.ini". ASSERT_TRUE leaves only
    // this helper, so the calling test runs on after a failed open.
    void Open(const std::string &bytes)
    {
        ASSERT_TRUE(session.OpenBytes(bytes, "", "axis.ini").opened);
    }

    TableSession session;
};

TEST_F(Session, OpeningAndSavingWithoutAnEditKeepsTheFileByteForByte)
{
    // The last file has values the table would write in another form, such as PosTime=1e4 and
    // UnitsPerRevolution=01, and no line end after its last line. Saving must keep the file's
    // spelling as long as the cell was not edited.
    const std::string files[] = {
        kGantryFile,
        Replaced(kGantryFile, "\n", "\r\n"),
        // Numbers the table writes otherwise, keys in another order, CR line ends.
        "[input]\rCalcMode=2\r[MODE2]\rPosTime=1e4\rDistance=200.0000001\rMaxAcc=4000.9\r"
        "REM=\rUnitsPerRevolution=01\rWayNumerator=1\rWayDenominator=1\rMaxMotorVelocity=20\r"
        "MaxVel=20\rPeriodOfAcc=50\rPeriodOfDec=50",
    };
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        Open(file);
        EXPECT_FALSE(session.TableDiffersFromFile());
        EXPECT_EQ(session.SaveBytes(), file);
    }
}

TEST_F(Session, ASaveChangesTheTablesValuesAndModeAndNothingElse)
{
    Open(kGantryFile);
    // The file says CalcMode=1. Switching loads the [MODE2] values from the file and, as checked
    // below, does not by itself count as a difference from it, although a save then writes
    // CalcMode=2.
    session.SelectMode(2);
    // The file's own Mode 2 values, with its units per revolution and remark.
    EXPECT_EQ(Value(1), "500.000000");
    EXPECT_EQ(Value(9), "2.000000");
    EXPECT_EQ(Value(10), "positioning");
    EXPECT_FALSE(session.TableDiffersFromFile());
    Commit(1, "600");
    EXPECT_TRUE(session.TableDiffersFromFile());
    // Two replacements describe the whole difference: the mode and the one edited value. Comments,
    // the spaces in "Way = 200" and the spelling 40000.0 all stay.
    const std::string saved = session.SaveBytes();
    EXPECT_EQ(saved, Replaced(Replaced(kGantryFile, "CalcMode=1", "CalcMode=2"), "PosTime=500",
                              "PosTime=600"));
    // Tells the session that the bytes were stored, which makes them the new base for comparison.
    // The last check relies on this: after the switch to mode 1, the save still holds PosTime=600.
    session.Saved("", "axis.ini");
    EXPECT_FALSE(session.TableDiffersFromFile());
    // The other mode still shows what the file holds for it.
    session.SelectMode(1);
    EXPECT_EQ(Value(1), "200.000000");
    EXPECT_EQ(Value(7), "1.000000");
    EXPECT_EQ(Value(8), "axis 2");
    EXPECT_EQ(session.SaveBytes(), Replaced(saved, "CalcMode=2", "CalcMode=1"));
}

TEST_F(Session, KeysAndSectionsTheFileLacksAreAddedWhereTheyBelong)
{
    // The section lacks all keys but Way, and a comment stands at its end.
    Open("[input]\nCalcMode=1\n[MODE1]\nWay=300\n; end of axis 1\n");
    Commit(2, "500");
    // Missing keys are written with the table's current values. They go in after the section's
    // last key and ahead of the closing comment, not at the end of the file.
    EXPECT_EQ(session.SaveBytes(), "[input]\nCalcMode=1\n[MODE1]\nWay=300\nVelocity=500\n"
                                   "Acceleration=400\nDecceleration=400\nAccJerk=100\n"
                                   "DecJerk=100\nUnitsPerRevolution=1\nREM=\n; end of axis 1\n");
    // The edited velocity was never reported through Saved, so the mode switch drops it: [MODE1]
    // is written below with Way alone, as in the file. The missing [MODE2] is appended after an
    // empty line with the table's starting values.
    session.SelectMode(2);
    EXPECT_EQ(Value(1), "10646.000000");
    EXPECT_EQ(session.SaveBytes(),
              "[input]\nCalcMode=2\n[MODE1]\nWay=300\n; end of axis 1\n\n[MODE2]\n"
              "PosTime=10646\nWayNumerator=1\nWayDenominator=1\nMaxMotorVelocity=20\n"
              "MaxVel=20\nMaxAcc=4000\nDistance=200\nPeriodOfAcc=50\nPeriodOfDec=50\n"
              "UnitsPerRevolution=1\nREM=\n");
}

TEST_F(Session, AUnicodeFileIsEditedInItsOwnEncoding)
{
    // The byte order mark of UTF-16 with the low byte first; the loop writes each unit in that
    // order.
    std::string file = "\xFF\xFE";
    for (const char16_t c : std::u16string(u"[input]\r\nCalcMode=1\r\n[MODE1]\r\nWay=5\r\n"
                                           u"REM=Gr\u00FC\u00DFe\r\n")) {
        file += static_cast<char>(c & 0xFF);
        file += static_cast<char>(c >> 8);
    }
    Open(file);
    // The table holds Windows-1252, one byte per character. The literal is split because the "e"
    // would otherwise be read as another hex digit.
    EXPECT_EQ(Value(8), "Gr\xFC\xDF" "e");
    // Nine characters of two bytes each. The length is needed since the literal is full of zero
    // bytes.
    EXPECT_TRUE(session.SaveBytes().find(std::string("R\0E\0M\0=\0G\0r\0\xFC\0\xDF\0e\0", 18)) !=
                std::string::npos);
    Commit(1, "7");
    // The split before "7" keeps "\0" from running on into the octal escape "\07".
    EXPECT_NE(session.SaveBytes().find(std::string("W\0a\0y\0=\0" "7\0", 10)), std::string::npos);
}

TEST_F(Session, FilesThatCannotBeReadLeaveTheTableAsItWas)
{
    session.SelectMode(1);
    // An edit not found in any file, so a failed open that touched the table would show.
    Commit(1, "123");
    // The first file can be read but names no valid mode. The second holds a character that
    // Windows-1252 lacks, so it is refused even though its mode is valid.
    const struct {
        std::string bytes;
        const char *status;
    } cases[] = {
        {"[input]\nCalcMode=3\n", "axis.ini names no calculation mode (CalcMode 1 or 2)"},
        {"\xEF\xBB\xBF[input]\nCalcMode=1\nREM=\xF0\x9F\x98\x80\n",
         "cannot read axis.ini: the file is UTF-8 text that holds '\xF0\x9F\x98\x80' (U+1F600); "
         "a parameter file holds Windows-1252 characters only"},
    };
    for (const auto &c : cases) {
        const OpenOutcome outcome = session.OpenBytes(c.bytes, "", "axis.ini");
        EXPECT_FALSE(outcome.opened);
        EXPECT_TRUE(outcome.status.alert);
        EXPECT_EQ(outcome.status.text, c.status);
        EXPECT_EQ(Value(1), "123");
    }
}

TEST_F(Session, OpeningSaysWhichValuesTheFileRulesReadAsSomethingElse)
{
    // Reading stops at the comma, so 2,5 becomes 2. The file still opens, and the alert tells the
    // user that the value in the table is not what the file seems to say.
    const OpenOutcome outcome =
        session.OpenBytes("[input]\nCalcMode=1\n[MODE1]\nWay=2,5\n", "", "axis.ini");
    EXPECT_TRUE(outcome.opened);
    EXPECT_TRUE(outcome.status.alert);
    EXPECT_EQ(outcome.status.text, "Parameter file opened:\naxis.ini\n"
                                   "[MODE1] Way=2,5 reads as 2 (not wholly a number)");
}

TEST_F(Session, AnEditDiscardsTheCalculationAndTheExportWaitsForCalc)
{
    const ExportStamp stamp{"1.2.0.2", 2026, 12, 18, '.'};
    std::string refusal;
    int discarded = 0;
    // Counts discarded calculations. The count is 1 after the first real edit, so selecting a mode
    // while there is nothing to discard does not call the handler.
    session.SetDiscardedHandler([&discarded] { ++discarded; });
    session.SelectMode(1);
    // Without a calculation there is no export, and the refusal says why.
    EXPECT_FALSE(session.FormatExport(stamp, &refusal));
    EXPECT_EQ(refusal, ExportNeedsCalculation);
    EXPECT_EQ(session.Calculate().text, "");
    ASSERT_TRUE(session.FormatExport(stamp, &refusal));
    EXPECT_NE(Value(13), "");
    // The same text again is no edit.
    Commit(1, Value(1));
    EXPECT_NE(session.Results(), nullptr);
    // A different value drops the results, calls the handler once and blocks the export again
    // until the next Calculate.
    Commit(1, "250");
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(session.Results(), nullptr);
    EXPECT_FALSE(session.FormatExport(stamp, &refusal));
    // In mode 1 the inputs and the remark fill rows 1 to 8; the rows from 9 on show results and
    // must be blank again.
    for (int row = 9; row <= 25; ++row)
        EXPECT_EQ(Value(row), "") << row;
    // Another mode or another file discards it too.
    session.Calculate();
    // The calculation just before gives the switch something to discard, which brings the count to
    // 2.
    session.SelectMode(2);
    EXPECT_EQ(discarded, 2);
    EXPECT_EQ(session.Results(), nullptr);
}

// Mode 2 inputs in the file's order: PosTime, WayNumerator, WayDenominator,
// MaxMotorVelocity, MaxVel, MaxAcc, Distance, PeriodOfAcc, PeriodOfDec,
// UnitsPerRevolution.
const std::vector<std::vector<double>> kMode2Runs = {
    {10646, 1, 1, 20, 20, 4000, 200, 50, 50, 1},  // succeeds
    {1, 1, 1, 20, 20, 4000, 200, 50, 50, 1},      // too short
    {500, 1, 1, 20, 2000, 40000, 300, 30, 30, 2}, // succeeds
    {500, 1, 1, 20, 2000, 40000, 300, 0.5, 30, 2},
    {500, 1, 1, 20, 0.001, 40000, 300, 30, 30, 2},
    {500, 1, 1, 20, 2000, 40000, 300, 30, 30, 1e-9}, // beyond the drive's limits
};

// Each CALC on the same table gives what the batch tool gives for that table,
// whatever ran before it: after a failure no earlier profile or drive limits.
TEST_F(Session, EveryCalculationExportsWhatTheBatchToolWritesForTheTable)
{
    const ExportStamp stamp{"1.2.0.2", 2026, 12, 18, ','};
    session.SelectMode(2);
    int failures = 0;
    // One session lives through all six runs while the batch side is built anew for each. Failures
    // directly follow successes, so a leftover profile or limit would make the two exports differ.
    for (const std::vector<double> &inputs : kMode2Runs) {
        // Maps the file's order of inputs to table rows. The distance is the seventh input but
        // sits in row 4, and -1 marks MaxMotorVelocity, which is not typed into a cell here; it is
        // 20 in every run.
        const int rows[] = {1, 2, 3, -1, 5, 6, 4, 7, 8, 9};
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            // Row 6, the maximum acceleration, takes whole numbers only, so its text must carry no
            // decimals.
            if (rows[i] > 0)
                Commit(rows[i], rows[i] == 6 ? WholeNumberText(inputs[i])
                                             : RealNumberText(inputs[i]));
        }
        failures += session.Calculate().alert ? 1 : 0;
        ParameterFileRun batch;
        batch.RunLoaded({"", 2, inputs, "sample 1"});
        std::string refusal;
        EXPECT_EQ(session.FormatExport(stamp, &refusal), batch.FormatExport(stamp))
            << "inputs " << inputs[0] << " " << inputs[4] << " " << inputs[7];
    }
    // Two of the six runs succeed. The count makes sure that both outcomes were really compared.
    EXPECT_EQ(failures, 4);
}

TEST_F(Session, CellsReadWhatWasTypedOrRefuseIt)
{
    session.SelectMode(1);
    // The cases build on each other: row 1 holds 2.5 after the second case, and the refusals that
    // follow must leave exactly that. Refused input never changes a cell, so rows 2, 3 and 8 keep
    // their starting text. A number beyond 2147483647 is refused, not cut down. An accepted remark
    // is turned from UTF-8 into Windows-1252: the euro sign E2 82 AC becomes 80 and the dash E2 80
    // 93 becomes 96.
    const struct {
        int row;
        const char *typed;
        char separator;
        const char *stored;  // the cell's text after the commit
        const char *refusal; // "" when taken
    } cases[] = {
        {1, "1,5", ',', "1.5", ""},
        {1, " 2.5 ", '.', "2.5", ""},
        {1, "1,5", '.', "2.5",
         "distance takes numbers only: ',5' of \"1,5\" not understood (the decimal separator "
         "here is '.')"},
        {1, "12abc", ',', "2.5", "distance takes numbers only: 'abc' of \"12abc\" not understood"},
        {1, "\xD9\xA3", '.', "2.5",
         "distance takes numbers only: '\xD9\xA3' of \"\xD9\xA3\" not understood"},
        {2, "\xEF\xBC\x91\xEF\xBC\x92", '.', "1000.000000",
         "velocity takes numbers only: '\xEF\xBC\x91\xEF\xBC\x92' of "
         "\"\xEF\xBC\x91\xEF\xBC\x92\" not understood"},
        {2, "", '.', "1000.000000", "velocity takes numbers only: the cell is empty"},
        {3, "99999999999", '.', "40000",
         "99999999999 is too large: the largest number here is 2147483647"},
        {8, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\xE2\x80\x93\xF0\x9F\x98\x80 \xD9\xA3", '.',
         "sample 1",
         "remark takes Windows-1252 characters only: '\xF0\x9F\x98\x80', '\xD9\xA3' left out"},
        {8, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\xE2\x80\x93", '.', "Gr\xFC\xDF" "e \x80\x96", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        session.SetDecimalSeparator(c.separator);
        const CellInputRules::Commit commit = session.CommitInput(c.row, kValue, c.typed);
        // A commit is stored exactly when it has no refusal text.
        EXPECT_EQ(commit.stored, *c.refusal == '\0');
        EXPECT_EQ(commit.refusal, c.refusal);
        EXPECT_EQ(Value(c.row), c.stored);
    }
}

TEST_F(Session, TypingIsJudgedAsTheKeysComeIn)
{
    session.SelectMode(1);
    // Whole-number cells and the remark can refuse a character as it is typed. A number cell such
    // as row 1 lets "12abc" pass here, and CommitInput refuses it later.
    const struct {
        int row;
        const char *typed;
        bool accepted;
        const char *refusal;
    } cases[] = {
        {3, "4e4", false, "acceleration takes whole numbers only: 'e' left out"},
        {3, "4\xD9\xA3", false, "acceleration takes whole numbers only: '\xD9\xA3' left out"},
        {3, "40000", true, ""},
        {1, "12abc", true, ""}, // a number cell judges the whole text when it is committed
        {8, "ok \xF0\x9F\x98\x80", false,
         "remark takes Windows-1252 characters only: '\xF0\x9F\x98\x80' left out"},
        {8, "Gr\xC3\xBC\xC3\x9F" "e", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const CellInputRules::Typing typing = session.JudgeTyping(c.row, kValue, c.typed);
        EXPECT_EQ(typing.accepted, c.accepted);
        EXPECT_EQ(typing.refusal, c.refusal);
    }
}

TEST_F(Session, OpensAFileFromItsPathAndSaysWhyItCannot)
{
    TempDir dir;
    // The session's own Open takes a path and a name to show, unlike the fixture's helper, which
    // takes bytes.
    EXPECT_TRUE(session.Open(dir.WriteFile("a.ini", kGantryFile), "a.ini").opened);
    EXPECT_EQ(session.FileName(), "a.ini");
    // The message uses the name handed in, not the path, with the system's reason after it.
    const OpenOutcome folder = session.Open(dir.Path().string(), "the folder");
    EXPECT_FALSE(folder.opened);
    EXPECT_EQ(folder.status.text, "cannot read the folder: Is a directory");
}

} // namespace
