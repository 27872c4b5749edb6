/*
 * Tests the search for one section's keys in INI text that arrives in blocks, and the function
 * that runs it on a file. One table of texts and expected values runs twice, with each text in a
 * single block and then in blocks of 1, 2 and 7 bytes, so a new row is tried at each of these
 * sizes. The remaining tests check when Feed asks for more text and in which order Finish returns
 * the values.
 */
#include "settings/ini_value_finder.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct FinderCase {
    const char *name;
    std::string text;
    const char *section;
    const char *key;
    // std::nullopt means the key is absent; an empty string means it is there with an empty or
    // blank value.
    std::optional<std::string> expected;
};

// Feeds blocks until Feed returns false or the text ends; substr shortens the last block. With a
// chunk of 7, the 15 bytes of the plain case arrive as 7, 7 and 1. The chunk must not be 0, or pos
// would never advance.
std::optional<std::string> FindInChunks(const std::string &text, const char *section,
                                        const char *key, std::size_t chunk)
{
    IniValueFinder finder(section, {key});
    for (std::size_t pos = 0; pos < text.size(); pos += chunk) {
        if (!finder.Feed(std::string_view(text).substr(pos, chunk)))
            break;
    }
    return finder.Finish().at(0);
}

// A literal with its NUL bytes.
template <std::size_t N> std::string Bytes(const char (&text)[N])
{
    // N counts the terminator too, so N - 1 drops it. The explicit length keeps inner NULs, at
    // which a plain conversion would stop.
    return std::string(text, N - 1);
}

// Must stay above kCases, whose rows copy it: both are initialized in the order of their
// definitions.
const std::string kLongValue = std::string(300, 'x');

// The row on inner blanks has 250 letters, 10 blanks and a "w", 261 characters in all. The cut to
// 254 leaves 4 of the blanks at the end, so a value is not trimmed again after the cut.
const FinderCase kCases[] = {
    {"plain", "[MODE1]\nWay=12\n", "MODE1", "Way", "12"},
    {"names without regard to case", "[mode1]\nWAY=12\n", "MODE1", "way", "12"},
    {"blanks and tabs trimmed", " \t[ MODE1 ]\t\n \t Way \t=\t 12 5 \t\n", "MODE1", "Way", "12 5"},
    {"CR LF lines", "[a]\r\nx=1\r\ny=2\r\n", "a", "y", "2"},
    {"CR lines", "[a]\rx=1\ry=2\r", "a", "y", "2"},
    {"no line break at the end", "[a]\nx=1", "a", "x", "1"},
    {"empty value", "[a]\nx=\n", "a", "x", ""},
    {"blank value", "[a]\nx=  \t \n", "a", "x", ""},
    {"equals signs inside the value", "[a]\nx=b=c\n", "a", "x", "b=c"},
    {"missing key", "[a]\nx=1\n", "a", "y", std::nullopt},
    {"missing section", "[a]\nx=1\n", "b", "x", std::nullopt},
    {"key in another section", "[a]\nx=1\n[b]\ny=2\n", "a", "y", std::nullopt},
    {"lines before any section", "x=1\n[a]\ny=2\n", "a", "x", std::nullopt},
    {"comment lines", "[a]\n;x=1\n  ; x=2\nx=3\n", "a", "x", "3"},
    {"semicolons inside a value", "[a]\nx=1;2\ny= ; 3 ;\n", "a", "x", "1;2"},
    {"a value that starts with a semicolon", "[a]\nx=1;2\ny= ; 3 ;\n", "a", "y", "; 3 ;"},
    {"lines without equals sign", "[a]\nx 1\nx\nx=2\n", "a", "x", "2"},
    {"first key wins", "[a]\nx=1\nx=2\n", "a", "x", "1"},
    {"first section wins", "[a]\nx=1\n[b]\n[A]\ny=2\nx=3\n", "a", "y", std::nullopt},
    {"unclosed bracket opens no section", "[a]\nx=1\n[b\nx=2\n", "b", "x", std::nullopt},
    {"unclosed bracket keeps the section", "[a]\n[b\nx=2\n", "a", "x", "2"},
    {"text after the bracket", "[a] ignored\nx=1\n", "a", "x", "1"},
    {"value cut to 254", "[a]\nx=" + kLongValue + "\n", "a", "x", std::string(254, 'x')},
    {"trimmed before the cut", "[a]\nx=" + std::string(1000, ' ') + "v\n", "a", "x", "v"},
    {"inner blanks kept at the cut",
     "[a]\nx=" + std::string(250, 'v') + std::string(10, ' ') + "w\n", "a", "x",
     std::string(250, 'v') + std::string(4, ' ')},
    {"NUL ends a value",
     Bytes("[a]\nx=1\0"
           "2\ny=3\n"),
     "a", "x", "1"},
    {"NUL inside a name", Bytes("[a]\nx\0=1\nx=2\n"), "a", "x", "2"},
    {"byte-order mark skipped", "\xEF\xBB\xBF[a]\nx=1\n", "a", "x", "1"},
    {"half a byte-order mark is text", "\xEF\xBB[a]\nx=1\n", "a", "x", std::nullopt},
    {"very long name", "[a]\n" + std::string(100000, 'x') + "=1\nx=2\n", "a", "x", "2"},
    {"very long line before the key", "[a]\n;" + std::string(100000, '=') + "\nx=2\n", "a", "x",
     "2"},
};

TEST(IniValueFinder, FollowsThePrivateProfileRules)
{
    for (const FinderCase &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindInChunks(c.text, c.section, c.key, c.text.size() + 1), c.expected);
    }
}

// The file is read in blocks that may split a line anywhere.
TEST(IniValueFinder, GivesTheSameValueWhateverTheChunkSize)
{
    for (const FinderCase &c : kCases) {
        SCOPED_TRACE(c.name);
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{7}})
            EXPECT_EQ(FindInChunks(c.text, c.section, c.key, chunk), c.expected);
    }
}

TEST(IniValueFinder, FindsSeveralKeysOfASectionInOnePass)
{
    IniValueFinder finder("b", {"x", "y", "z", "w"});
    // Y=2 settles y before y=3 is seen and ";z=4" is a comment, so z and w are still open and the
    // finder wants more text.
    EXPECT_TRUE(finder.Feed("[a]\nx=0\n[B]\nY=2\nx=1\ny=3\n;z=4\n"));
    // w is missing: the section's end settles it.
    EXPECT_FALSE(finder.Feed("[c]\nw=5\n"));
    const IniValueFinder::Values expected = {"1", "2", std::nullopt, std::nullopt};
    EXPECT_EQ(finder.Finish(), expected);
}

TEST(IniValueFinder, StopsReadingOnceEveryKeyIsFound)
{
    IniValueFinder finder("a", {"x", "y"});
    EXPECT_TRUE(finder.Feed("[a]\ny=1\n"));
    EXPECT_FALSE(finder.Feed("x=2\n"));
    // The text holds y first, yet the values come in the order in which the keys were asked.
    EXPECT_EQ(finder.Finish(), (IniValueFinder::Values{"2", "1"}));
}

TEST(ReadPrivateProfileValues, ReadsAFileAndNothingWhenThereIsNone)
{
    TempDir dir;
    const std::string path = dir.WriteFile("p.ini", "[input]\r\nCalcMode=2\r\n");
    const IniValueFinder::Values two = {"2"};
    const IniValueFinder::Values none = {std::nullopt};
    EXPECT_EQ(ReadPrivateProfileValues(path, "INPUT", {"calcmode"}), two);
    EXPECT_EQ(ReadPrivateProfileValues(dir.Path() / "missing.ini", "input", {"CalcMode"}), none);
    // A directory and an empty path give the same as a missing file: one empty optional per key.
    EXPECT_EQ(ReadPrivateProfileValues(dir.Path().string(), "input", {"CalcMode"}), none);
    EXPECT_EQ(ReadPrivateProfileValues("", "input", {"CalcMode"}), none);
}

} // namespace
