/*
 * Checks how names and messages are made fit for one line of output. A shared table drives three
 * tests of QuotedName: the exact text, that quoting twice changes nothing, and that bash turns the
 * quoted word back into the name. SingleLine is checked separately on messages with line breaks.
 */
#include "text/message_text.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

struct QuotingCase {
    const char *name;
    std::string raw;
    std::string quoted;
};

// Printable runs go into '...' and other bytes into $'...', joined without a blank so that the
// shell sees one word. The byte 1B has no letter escape here and becomes octal \033; a single
// quote closes the run, is escaped and reopens it, as in 'it'\''s'.
const QuotingCase kCases[] = {
    {"plain", "results/mode1.csv", "results/mode1.csv"},
    {"blanks and quotes stay", "it's a file.ini", "it's a file.ini"},
    {"valid UTF-8 stays", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xA5.ini",
     "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xA5.ini"},
    {"empty", "", ""},
    {"line feed inside", "a\nb", "'a'$'\\n''b'"},
    {"line feed first", "\nb", "$'\\n''b'"},
    {"line feed last", "a\n", "'a'$'\\n'"},
    {"only controls", "\x01\x02", "$'\\001\\002'"},
    {"letter escapes", "\a\b\t\n\v\f\r", "$'\\a\\b\\t\\n\\v\\f\\r'"},
    {"terminal escape", "a\x1B[31mb", "'a'$'\\033''[31mb'"},
    {"delete", "\x7F", "$'\\177'"},
    {"C1 control (CSI)", "x\xC2\x9By", "'x'$'\\302\\233''y'"},
    {"lone byte", "\xFF.ini", "$'\\377''.ini'"},
    {"cut-short sequence", "\xC3", "$'\\303'"},
    {"overlong slash", "a\xC0\xAF", "'a'$'\\300\\257'"},
    {"surrogate", "\xED\xA0\x80", "$'\\355\\240\\200'"},
    {"valid UTF-8 beside a control", "caf\xC3\xA9\x01", "'caf\xC3\xA9'$'\\001'"},
    {"single quotes in a quoted name", "it's\t", "'it'\\''s'$'\\t'"},
    {"quote beside a control", "'\n'", "\\'$'\\n'\\'"},
    {"blank and carriage return", "a b\r", "'a b'$'\\r'"},
    {"null byte", std::string("a\0b", 3), "'a'$'\\000''b'"},
};

TEST(QuotedName, QuotesOnlyNamesWithControlsOrMalformedUtf8)
{
    for (const QuotingCase &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuotedName(c.raw), c.quoted);
    }
}

TEST(QuotedName, QuotedNamesStayOnOneLineOfPrintableText)
{
    for (const QuotingCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string quoted = QuotedName(c.raw);
        // A quoted name holds no controls or malformed bytes itself, so a second pass must leave
        // it alone.
        EXPECT_EQ(QuotedName(quoted), quoted);
    }
}

// What bash makes of the word: printf %s prints its bytes.
std::string ShellValue(const std::string &word)
{
    TempDir dir;
    // The word goes into a script file so that only bash reads its quotes; on the popen command
    // line another shell would read them first.
    const std::string script = dir.WriteFile("print.sh", "printf %s " + word + "\n");
    FILE *shell = ::popen(("bash '" + script + "'").c_str(), "r");
    // The text returned here matches no name in the table, so a missing shell fails the test.
    if (!shell)
        return "(bash did not start)";
    std::string printed;
    char buffer[256];
    // Appending by count keeps the bytes as they are, without relying on a terminator.
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, shell))
        printed.append(buffer, count);
    ::pclose(shell);
    return printed;
}

TEST(QuotedName, TheShellReadsTheQuotedWordBackToTheName)
{
    for (const QuotingCase &c : kCases) {
        // Names left as they are need no shell word; bash's $'\000' ends the
        // word, and no file name holds a null byte.
        if (c.raw == c.quoted || c.raw.find('\0') != std::string::npos)
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShellValue(QuotedName(c.raw)), c.raw);
    }
}

} // namespace

TEST(SingleLine, PutsAMessageOfSeveralLinesOnOne)
{
    EXPECT_EQ(SingleLine("Positioning time must be higher than 1.00 s\nAcceleration has to be "
                         "at least 2.00 units/s\xC2\xB2"),
              "Positioning time must be higher than 1.00 s Acceleration has to be at least 2.00 "
              "units/s\xC2\xB2");
    // Carriage return and line feed are each replaced, hence two blanks.
    EXPECT_EQ(SingleLine("a\r\nb"), "a  b");
    EXPECT_EQ(SingleLine("one line"), "one line");
}
