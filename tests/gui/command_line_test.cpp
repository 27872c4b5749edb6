/*
 * Checks the two steps that decide how the program starts. Arguments are first parsed into files,
 * flags, an optional file to open and an error text; that result and the state of the display then
 * give a refusal message or none. The display's state is passed in as a value, so rows with and
 * without a display give the same result on any machine.
 */
#include "app/command_line.h"
#include "app/kurvex_app.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Puts a program name in front, as in argv, where it must not be counted among the files. The
// vector is taken by value, so the rows of the tables stay unchanged.
CommandLine Parse(std::vector<const char *> arguments)
{
    arguments.insert(arguments.begin(), "j6_kurvex");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

struct ParseCase {
    std::vector<const char *> arguments;
    std::vector<std::string> files;
    bool help;
    bool version;
    bool automation;
    const char *error;
    // Last and with a default, so rows that open no file can leave it out; nullopt is also
    // expected for --open given without a file.
    std::optional<std::string> openFile = std::nullopt;
};

TEST(CommandLine, SeparatesOptionsFromTheFilesAndKeepsTheirBytes)
{
    const char *const kOpenTakesOne = "--open takes one parameter file at most";
    // A lone byte E4 is not valid UTF-8 and must still come through unchanged. Of several unknown
    // options the first is reported, and an error does not clear what was read: with --open p.ini
    // --open q.ini, p.ini stays the file to open, q.ini lands among the files and the error is
    // set.
    const ParseCase cases[] = {
        {{}, {}, false, false, false, ""},
        {{"a.ini", "b.csv"}, {"a.ini", "b.csv"}, false, false, false, ""},
        {{"p\xE4.ini", "exp\xE4.csv"}, {"p\xE4.ini", "exp\xE4.csv"}, false, false, false, ""},
        {{"a.ini", "b.csv", "c"}, {"a.ini", "b.csv", "c"}, false, false, false, ""},
        {{"--help"}, {}, true, false, false, ""},
        {{"--version"}, {}, false, true, false, ""},
        {{"-Embedding"}, {}, false, false, true, ""},
        {{"a.ini", "/automation", "b.csv"}, {"a.ini", "b.csv"}, false, false, true, ""},
        {{"--", "--help", "-Embedding"}, {"--help", "-Embedding"}, false, false, false, ""},
        {{"-", "-x.ini"}, {"-", "-x.ini"}, false, false, false, ""},
        {{"a.ini", "--bogus", "--other"}, {"a.ini"}, false, false, false, "unknown option --bogus"},
        {{"--open", "p\xE4.ini"}, {}, false, false, false, "", "p\xE4.ini"},
        {{"--", "--open", "p.ini"}, {"--open", "p.ini"}, false, false, false, ""},
        // A desktop launcher started without a file: the empty window.
        {{"--open"}, {}, false, false, false, ""},
        {{"a.ini", "--open"}, {"a.ini"}, false, false, false, kOpenTakesOne},
        {{"--open", "p.ini", "out.csv"}, {"out.csv"}, false, false, false, kOpenTakesOne, "p.ini"},
        {{"--open", "p.ini", "--open", "q.ini"},
         {"q.ini"},
         false,
         false,
         false,
         kOpenTakesOne,
         "p.ini"},
    };
    for (const ParseCase &c : cases) {
        const CommandLine line = Parse(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        EXPECT_EQ(line.files, c.files);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.automation, c.automation);
        EXPECT_EQ(line.error, c.error);
        EXPECT_EQ(line.openFile, c.openFile);
    }
}

// The desktop entry starts "j6_kurvex --open %f", which loses %f when it is
// started without a file.
TEST(CommandLine, OpenAloneAsksForTheEmptyWindow)
{
    const CommandLine alone = Parse({"--open"});
    // openFile is empty here just as it is without --open, so openWindow is what tells the two
    // apart.
    EXPECT_TRUE(alone.openWindow);
    EXPECT_EQ(alone.openFile, std::nullopt);
    EXPECT_EQ(alone.error, "");
    const CommandLine withFile = Parse({"--open", "p.ini"});
    EXPECT_TRUE(withFile.openWindow);
    EXPECT_EQ(withFile.openFile, "p.ini");
    const CommandLine aFileNamedSo = Parse({"--", "--open"});
    EXPECT_FALSE(aFileNamedSo.openWindow);
    EXPECT_EQ(aFileNamedSo.files, std::vector<std::string>{"--open"});
}

TEST(CommandLine, RecognisesTheAutomationStartFlags)
{
    for (const char *flag : {"-Embedding", "/embedding", "-AUTOMATION", "/Automation"})
        EXPECT_TRUE(IsAutomationFlag(flag)) << flag;
    // The whole word must match after a single dash or slash: /Embeddinf differs from a flag in
    // its last letter alone.
    for (const char *other : {"Embedding", "--Embedding", "-Embed", "p.ini", "-", "/Embeddinf"})
        EXPECT_FALSE(IsAutomationFlag(other)) << other;
}

struct RefusalCase {
    std::vector<const char *> arguments;
    const char *missingDisplay; // why there is no display; nullptr: there is one
    const char *refusal;        // nullptr: the program starts
};

TEST(CommandLine, RefusesWhatCannotStart)
{
    // One text answers three mistakes: no parameter file, --chart together with --open, and
    // --chart without a name.
    const char *const kChartNeeds = "--chart takes an image file and goes with a parameter file, "
                                    "not with --open (see j6_kurvex --help)";
    const char *const kNoDisplay = CJ6_KurvexApp::NoDisplayError;
    const char *const kUnreachable = "cannot open display :77";
    // A usage error comes first, then the missing display, which stops just the starts that need a
    // window; its reason is returned word for word. Control characters in a name are quoted in the
    // shell's manner: byte 1b is 27, octal 033, and so appears as $'\033'.
    const RefusalCase cases[] = {
        {{}, kNoDisplay, kNoDisplay},
        {{}, kUnreachable, kUnreachable},
        {{}, nullptr, nullptr},
        {{"-Embedding"}, kNoDisplay, nullptr},
        {{"-Embedding"}, kUnreachable, nullptr},
        // The main window itself tells what is wrong with a file.
        {{"/nonexistent.ini", "out.csv"}, kNoDisplay, nullptr},
        {{"p.ini", "out.csv"}, kUnreachable, nullptr},
        {{"--bogus"}, nullptr, "unknown option --bogus (see j6_kurvex --help)"},
        // A usage error is told before the display.
        {{"--bogus"}, kUnreachable, "unknown option --bogus (see j6_kurvex --help)"},
        {{"--bo\ngus"}, nullptr, "unknown option '--bo'$'\\n''gus' (see j6_kurvex --help)"},
        // Opening a file only fills the window: it needs a display.
        {{"--open", "p.ini"}, kNoDisplay, kNoDisplay},
        {{"--open", "p.ini"}, kUnreachable, kUnreachable},
        {{"--open", "p.ini"}, nullptr, nullptr},
        {{"--open"}, nullptr, nullptr},
        {{"--open"}, kNoDisplay, kNoDisplay},
        // The chart is written by the unattended run, in a format its name gives.
        {{"--chart", "c.SVG", "p.ini", "out.csv"}, kNoDisplay, nullptr},
        {{"--chart", "c.SVG", "p.ini", "out.csv"}, kUnreachable, nullptr},
        {{"--chart", "c.gif", "p.ini"},
         kNoDisplay,
         "c.gif: the name ends in neither .png nor .svg"},
        {{"--chart", "c\x1b.gif", "p.ini"},
         nullptr,
         "'c'$'\\033''.gif': the name ends in neither .png nor .svg"},
        {{"--chart", "c.png"}, nullptr, kChartNeeds},
        {{"--chart", "c.png", "--open", "p.ini"}, nullptr, kChartNeeds},
        {{"p.ini", "--chart"}, nullptr, kChartNeeds},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        SCOPED_TRACE(c.missingDisplay ? c.missingDisplay : "(display)");
        // Building a std::string from nullptr is undefined, so a null pointer is turned into
        // nullopt explicitly.
        const std::optional<std::string> missingDisplay =
            c.missingDisplay ? std::optional<std::string>(c.missingDisplay) : std::nullopt;
        const std::optional<std::string> refusal =
            CJ6_KurvexApp::StartRefusal(Parse(c.arguments), missingDisplay);
        // Both sides write no refusal as "(starts)", so a null pointer never reaches the
        // comparison and a mismatch prints as readable text.
        EXPECT_EQ(refusal.value_or("(starts)"), c.refusal ? c.refusal : "(starts)");
    }
}

} // namespace
