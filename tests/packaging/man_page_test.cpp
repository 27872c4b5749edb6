// Every option a program's --help names is described in its manual page, so
// that the two cannot drift apart.
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// A program to run and the manual page that has to describe its options.
struct ManualCase {
    const char *program;
    const char *manPage;
};

// A file that cannot be opened gives an empty string; the test below turns that into a failure
// which names the path.
std::string ReadText(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at every position and
// the loop would never end.
void ReplaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The page's words as a reader sees them: roff's escaped minus signs as
// dashes, without font changes and zero-width marks.
std::string PlainManText(std::string roff)
{
    ReplaceAll(roff, "\\-", "-");
    ReplaceAll(roff, "\\&", "");
    // A font change becomes a blank, not nothing, because it may be what separates two words:
    // "\fB\-o\fR" turns into " -o ".
    for (const char *font : {"\\fB", "\\fI", "\\fR", "\\fP"})
        ReplaceAll(roff, font, " ");
    return roff;
}

// One or two dashes and then a letter make an option, so a lone "-" and a number such as "-8" are
// none. "--" has no letter but counts, as the mark that ends the options.
bool IsOptionStart(const std::string &word)
{
    if (word == "--")
        return true;
    const std::size_t dashes = word.rfind("--", 0) == 0 ? 2 : 1;
    // The length is tested first, since word[dashes] and front() need a character to be there;
    // this also covers the empty word.
    return word.size() > dashes && word.front() == '-' &&
           std::isalpha(static_cast<unsigned char>(word[dashes]));
}

// The words of a text that name options: -o, --json, -Embedding, --.
std::set<std::string> Options(const std::string &text)
{
    std::set<std::string> options;
    std::string word;
    // Ends the word collected so far. Punctuation that closes a sentence is cut off first: in
    // "(see --help)." the ")" ends "--help", and the "." left over shrinks to an empty word, which
    // is no option.
    const auto endWord = [&] {
        while (!word.empty() && (word.back() == '.' || word.back() == ':' || word.back() == ';'))
            word.pop_back();
        if (IsOptionStart(word))
            options.insert(word);
        word.clear();
    };
    // A dash is no separator, so "non-UTF-8" stays one word and yields no "-8". The "=" is one, so
    // a value written behind it does not become part of the option.
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) ||
            std::string("[]|(),'\"=").find(c) != std::string::npos)
            endWord();
        else
            word += c;
    }
    // The last word may have no separator behind it.
    endWord();
    return options;
}

class ManualPage : public ::testing::TestWithParam<ManualCase>
{
};

TEST_P(ManualPage, DescribesEveryOptionOfHelp)
{
    const ChildProcessResult help = RunChildProcess({GetParam().program, "--help"});
    ASSERT_EQ(help.exitStatus, 0);
    const std::set<std::string> helpOptions = Options(help.standardOutput);
    // Without this check, a help text in which no options were found would pass the loop below
    // unnoticed.
    EXPECT_TRUE(helpOptions.count("--help") && helpOptions.count("--version"))
        << help.standardOutput;
    const std::string page = ReadText(GetParam().manPage);
    ASSERT_FALSE(page.empty()) << GetParam().manPage;
    const std::set<std::string> pageOptions = Options(PlainManText(page));
    // The comparison runs one way: the page may name options that the help leaves out.
    for (const std::string &option : helpOptions)
        EXPECT_TRUE(pageOptions.count(option))
            << option << " is missing from " << GetParam().manPage;
}

// The second program is listed when the build defines its path; the first is needed in every
// build.
const ManualCase kManuals[] = {
    {J6_KURVEX_BATCH_PROGRAM, J6_MAN_DIR "/j6_kurvex_batch.1"},
#ifdef J6_KURVEX_PROGRAM
    {J6_KURVEX_PROGRAM, J6_MAN_DIR "/j6_kurvex.1"},
#endif
};

// Named by the program: j6_kurvex_batch, j6_kurvex.
std::string ProgramName(const ::testing::TestParamInfo<ManualCase> &info)
{
    const std::string program = info.param.program;
    // GoogleTest does not accept a slash in a test's name. Without a slash, find_last_of gives
    // npos, and npos + 1 is 0, which keeps the whole text.
    return program.substr(program.find_last_of('/') + 1);
}

INSTANTIATE_TEST_SUITE_P(Programs, ManualPage, ::testing::ValuesIn(kManuals), ProgramName);

// The word splitting itself, on the forms the texts use.
TEST(ManualPageOptions, AreTheDashedWordsOfAText)
{
    const struct Case {
        const char *text;
        std::set<std::string> options;
    } cases[] = {
        {"usage: j6_kurvex [--chart image-file] [parameter-file]", {"--chart"}},
        {"       j6_kurvex -Embedding | -Automation", {"-Embedding", "-Automation"}},
        {"  --  end of options: a file name may start with \"--\"", {"--"}},
        {"'-o -' with a single file; non-UTF-8 names; 1200 x 700", {"-o"}},
        {"(see --help).", {"--help"}},
        {".BR \\-Embedding \", \" \\-Automation", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Options(c.text), c.options);
    }
    // The roff line that gave no options above, because its words start with a backslash, gives
    // them once PlainManText has run.
    EXPECT_EQ(Options(PlainManText(".BR \\-Embedding \", \" \\-Automation\n.B \\-\\-\n"
                                   ".BI \\-\\-decimal\\-point \" c\"\n\\fB\\-o\\fR")),
              (std::set<std::string>{"-Embedding", "-Automation", "--", "--decimal-point", "-o"}));
}

} // namespace
