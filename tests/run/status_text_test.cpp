/*
 * Holds the status functions to their exact wording by comparing whole strings. The first test
 * runs a table of finished texts against what is expected, from the two-line status messages to
 * the question asked before the table is replaced. The second sends bytes outside ASCII, a line
 * break and a zero byte through some of the same functions. The tests share no state, and a change
 * of wording has to be made in the expected strings too.
 */
#include "run/status_text.h"

#include "gridcore/grid_input_rules.h"

#include <gtest/gtest.h>

namespace {

struct StatusCase {
    std::string text;
    const char *expected;
};

TEST(StatusText, WordsAndNamesAsTheStatusFieldShowsThem)
{
    // Each refused character is named once, in the order it first turns up: "1.5e3.2" gives '.',
    // 'e' although the dot comes twice. A character of several bytes is quoted whole. Digits
    // alone, or no text, give an empty string.
    const StatusCase cases[] = {
        {ErrorStatusText("distance <= 0"), "ERROR:\ndistance <= 0"},
        {ErrorStatusText(""), "ERROR:\n"},
        {FileStatusText(FileStatus::ParameterFileOpened, "/tmp/a.ini"),
         "Parameter file opened:\n/tmp/a.ini"},
        {FileStatusText(FileStatus::ParameterFileSaved, "b.ini"), "Parameter file saved:\nb.ini"},
        {FileStatusText(FileStatus::CsvExportSaved, "c.csv"), "CSV export saved:\nc.csv"},
        {FileStatusText(FileStatus::ChartImageSaved, "d.svg"), "Chart image saved:\nd.svg"},
        {CannotReadText("x.ini", "Is a directory"), "cannot read x.ini: Is a directory"},
        {NoCalculationModeText("y.ini"), "y.ini names no calculation mode (CalcMode 1 or 2)"},
        {WholeNumbersOnlyText("acceleration", "4e4"),
         "acceleration takes whole numbers only: 'e' left out"},
        {WholeNumbersOnlyText("max acceleration", "1.5e3.2"),
         "max acceleration takes whole numbers only: '.', 'e' left out"},
        {WholeNumbersOnlyText("deceleration", "-5 "),
         "deceleration takes whole numbers only: '-', ' ' left out"},
        {WholeNumbersOnlyText("acceleration", "40000"), ""},
        {WholeNumbersOnlyText("acceleration", ""), ""},
        {WholeNumbersOnlyText("acceleration", "4\xEF\xBC\x95"),
         "acceleration takes whole numbers only: '\xEF\xBC\x95' left out"},
        {UnsavedChangesText("a.ini", TableReplacement::Closing),
         "The table differs from the parameter file\na.ini\n\nSave the changes before closing?"},
        {UnsavedChangesText("a.ini", TableReplacement::OpeningAnotherFile),
         "The table differs from the parameter file\na.ini\n\nSave the changes before opening "
         "another file?"},
        {UnsavedChangesText("a.ini", TableReplacement::SwitchingMode),
         "The table differs from the parameter file\na.ini\n\nSave the changes before "
         "switching the mode?"},
    };
    for (const StatusCase &c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// Names go in byte for byte: Windows-1252 messages and UTF-8 file names alike.
TEST(StatusText, KeepsTheBytesOfNamesAndMessages)
{
    EXPECT_EQ(ErrorStatusText("a\xB2\nb"), "ERROR:\na\xB2\nb");
    EXPECT_EQ(FileStatusText(FileStatus::CsvExportSaved, "M\xC3\xBC.csv"),
              "CSV export saved:\nM\xC3\xBC.csv");
    // Both lengths are given because a plain literal would end at the zero byte: 12 bytes of
    // "cannot read ", 3 of name, 2 of ": " and 1 of reason make 18.
    EXPECT_EQ(CannotReadText(std::string("a\0b", 3), "r"), std::string("cannot read a\0b: r", 18));
}

} // namespace
