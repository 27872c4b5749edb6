/*
 * Checks how ParseBatchArguments turns a command line into BatchOptions, with tables of lines and
 * their expected outcome. A line ends in one of the actions Run, ShowHelp, ShowVersion or Refuse;
 * the table of accepted lines compares the parsed fields, those of refused lines the exact error
 * text. Each row is parsed by itself, and SCOPED_TRACE puts its arguments or its refused character
 * into a failure message.
 */
#include "batch/batch_options.h"

#include <gtest/gtest.h>

namespace {

using Action = BatchOptions::Action;
using Arguments = std::vector<std::string>;

TEST(ParseBatchArguments, ReadsOptionsAndFilesInAnyOrder)
{
    const struct {
        Arguments arguments;
        std::optional<std::string> outDir;
        // 0 means that the line holds no -j. It cannot be mistaken for a given number, since -j 0
        // is refused; of two -j the last counts, so "-j 1 -j 4" gives 4.
        unsigned jobs;
        bool json;
        std::optional<char> decimalPoint;
        Arguments files;
        // Rows may leave this out; only the --coordinate row differs from the default.
        bool coordinate = false;
    } cases[] = {
        {{"a.ini"}, std::nullopt, 0, false, std::nullopt, {"a.ini"}},
        {{"--coordinate", "-o", "out", "x.ini", "y.ini"},
         "out",
         0,
         false,
         std::nullopt,
         {"x.ini", "y.ini"},
         true},
        {{"-o", "out", "-j", "3", "--json", "a.ini", "b.ini"},
         "out",
         3,
         true,
         std::nullopt,
         {"a.ini", "b.ini"}},
        {{"a.ini", "-oout", "-j2", "b.ini"}, "out", 2, false, std::nullopt, {"a.ini", "b.ini"}},
        {{"--decimal-point", ",", "a.ini"}, std::nullopt, 0, false, ',', {"a.ini"}},
        {{"--decimal-point=.", "a.ini"}, std::nullopt, 0, false, '.', {"a.ini"}},
        // One character of UTF-8 becomes its code-page byte.
        {{"--decimal-point", "\u00B7", "a.ini"}, std::nullopt, 0, false, '\xB7', {"a.ini"}},
        {{"-o", "-", "a.ini"}, "-", 0, false, std::nullopt, {"a.ini"}},
        {{"-j", "1", "-j", "4", "a.ini"}, std::nullopt, 4, false, std::nullopt, {"a.ini"}},
        // After "--" and alone, "-" and names with dashes are files.
        {{"--", "-j", "--json", "-"}, std::nullopt, 0, false, std::nullopt, {"-j", "--json", "-"}},
        {{"-", "a.ini"}, std::nullopt, 0, false, std::nullopt, {"-", "a.ini"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const BatchOptions options = ParseBatchArguments(c.arguments);
        // A line refused by mistake ends the test here with its error text, before its other
        // fields are compared.
        ASSERT_EQ(options.action, Action::Run) << options.error;
        EXPECT_EQ(options.outDir, c.outDir);
        EXPECT_EQ(options.jobs, c.jobs);
        EXPECT_EQ(options.json, c.json);
        EXPECT_EQ(options.decimalPoint, c.decimalPoint);
        EXPECT_EQ(options.files, c.files);
        EXPECT_EQ(options.coordinate, c.coordinate);
    }
}

// The first of --help and --version decides, even after a faulty option: "--bogus --version
// --help" shows the version, and "-j 0 --help" the help. Behind "--", --help is a file name and
// the line runs.
TEST(ParseBatchArguments, AnswersHelpAndVersionWhateverElseTheLineHolds)
{
    const struct {
        Arguments arguments;
        Action action;
    } cases[] = {
        {{"--help"}, Action::ShowHelp},
        {{"--version"}, Action::ShowVersion},
        {{"-j", "0", "--help"}, Action::ShowHelp},
        {{"--bogus", "--version", "--help"}, Action::ShowVersion},
        {{"--", "--help"}, Action::Run},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(ParseBatchArguments(c.arguments).action, c.action);
    }
}

// Numbers are tried just outside the range 1 to 1024 (0 and 1025), with a sign, with trailing
// text, and with twenty digits, more than a 64-bit integer holds. The rows with "-o -" are well
// formed option by option and fail only as a whole: standard output takes a single export, so a
// second file, --json and --coordinate each rule it out.
TEST(ParseBatchArguments, RefusesMalformedLinesWithTheirReason)
{
    const struct {
        Arguments arguments;
        const char *error;
    } cases[] = {
        {{}, "no parameter file given"},
        {{"-j", "2"}, "no parameter file given"},
        {{"-o"}, "-o wants a folder"},
        {{"-o", "", "a.ini"}, "-o wants a folder"},
        {{"a.ini", "-j"}, "-j wants a number from 1 to 1024"},
        {{"-j", "0", "a.ini"}, "-j wants a number from 1 to 1024"},
        {{"-j", "1025", "a.ini"}, "-j wants a number from 1 to 1024"},
        {{"-j", "-3", "a.ini"}, "-j wants a number from 1 to 1024"},
        {{"-j", "2x", "a.ini"}, "-j wants a number from 1 to 1024"},
        {{"-j", "99999999999999999999", "a.ini"}, "-j wants a number from 1 to 1024"},
        {{"--decimal-point"}, "--decimal-point wants \".\", \",\" or U+00B7 (middle dot)"},
        {{"--decimal-pointx", "a.ini"}, "unknown option --decimal-pointx"},
        {{"--json=1", "a.ini"}, "unknown option --json=1"},
        {{"-x", "a.ini"}, "unknown option -x"},
        {{"-o", "-", "a.ini", "b.ini"}, "-o - takes a single parameter file"},
        {{"-o", "-", "--json", "a.ini"}, "-o - and --json would both write to standard output"},
        {{"--coordinate", "-o", "-", "a.ini"},
         "--coordinate writes two files for each axis, which -o - cannot take"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const BatchOptions options = ParseBatchArguments(c.arguments);
        EXPECT_EQ(options.action, Action::Refuse);
        EXPECT_EQ(options.error, c.error);
    }
}

// Only a character that keeps every number one field of the export is taken;
// the message names the allowed ones and, quoted where needed, the refused one.
TEST(ParseBatchArguments, RefusesADecimalPointThatWouldBreakTheExport)
{
    const struct {
        std::string point;
        // The point as the message prints it, in the shell's quoting where needed: an empty text
        // as '', and the lone byte B7 in octal as $'\267'.
        std::string shown;
    } cases[] = {
        {"", "''"},
        {",,", ",,"},
        {";", ";"},
        {"\n", "$'\\n'"},
        {"\r", "$'\\r'"},
        {"\"", "\""},
        {"\x01", "$'\\001'"},
        {"\t", "$'\\t'"},
        {" ", " "},
        {"7", "7"},
        {"-", "-"},
        {"+", "+"},
        {"e", "e"},
        {"E", "E"},
        {"\u20AC", "\u20AC"},         // in the code page, but no decimal separator
        {"\U0001F4A5", "\U0001F4A5"}, // outside the code page
        {"\u066B", "\u066B"},         // the Arabic decimal separator, outside it too
        {"\xB7", "$'\\267'"},         // the code page's byte, not UTF-8
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // Both spellings must end in the same message. For the empty text the second one is a bare
        // "--decimal-point=", which therefore counts as an empty value, not as a missing one.
        for (const Arguments &arguments : {Arguments{"--decimal-point", c.point, "a.ini"},
                                           Arguments{"--decimal-point=" + c.point, "a.ini"}}) {
            const BatchOptions options = ParseBatchArguments(arguments);
            EXPECT_EQ(options.action, Action::Refuse);
            EXPECT_EQ(options.error,
                      "--decimal-point wants \".\", \",\" or U+00B7 (middle dot), not " + c.shown);
        }
    }
}

} // namespace
