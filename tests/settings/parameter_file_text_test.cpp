/*
 * Tests edits of a parameter file held as text, where setting one value must leave all other bytes
 * as they were. A table gives the exact result for each kind of edit. Then 3000 generated files
 * are edited and read back with IniValueFinder, which checks that only the wanted value changed
 * and that the change lies in one place. The last test reads sections straight from the text.
 */
#include "settings/parameter_file_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::optional<std::string> Read(const std::string &text, const std::string &section,
                                const std::string &key)
{
    IniValueFinder finder(section, {key});
    // The result of Feed can be ignored, because the whole text goes in at once and Finish gives
    // the value either way.
    finder.Feed(text);
    return finder.Finish().at(0);
}

struct EditCase {
    const char *name;
    std::string text;
    const char *section;
    const char *key;
    const char *value;
    std::string expected;
};

// A new key goes after the section's last key line, so a comment that introduces the next section
// stays with it. Added lines take the line break the file uses, or CR LF in an empty text, and a
// last line without a break stays without one. A new section is set off by a blank line. The NUL
// row gives its length, 13, because the literal would otherwise end at the NUL.
const EditCase kEdits[] = {
    {"in place, blanks and comment kept", "[MODE1]\n  Way = 200 \n; axis 2\n", "MODE1", "Way",
     "250", "[MODE1]\n  Way = 250 \n; axis 2\n"},
    {"names without regard to case", "[mode1]\r\nWAY=200\r\n", "MODE1", "Way", "250",
     "[mode1]\r\nWAY=250\r\n"},
    {"the first of repeated keys", "[a]\nx=1\nx=2\n", "a", "x", "3", "[a]\nx=3\nx=2\n"},
    {"the first of repeated sections", "[a]\nx=1\n[b]\n[a]\nx=2\n", "a", "x", "3",
     "[a]\nx=3\n[b]\n[a]\nx=2\n"},
    {"an empty value", "[a]\nx=\ny=1\n", "a", "x", "5", "[a]\nx=5\ny=1\n"},
    {"a value cut by a NUL byte goes whole", std::string("[a]\nx=1\0junk\n", 13), "a", "x", "2",
     "[a]\nx=2\n"},
    {"a long value goes whole", "[a]\nx=" + std::string(300, 'r') + "\n", "a", "x", "short",
     "[a]\nx=short\n"},
    {"a missing key after the section's last key line", "[a]\nx=1\n; about b\n\n[b]\n", "a", "y",
     "2", "[a]\nx=1\ny=2\n; about b\n\n[b]\n"},
    {"a missing key in a section without keys", "[a]\n[b]\n", "a", "y", "2", "[a]\ny=2\n[b]\n"},
    {"a missing key in the last line without a break", "[a]\rx=1", "a", "y", "2",
     "[a]\rx=1\ry=2"},
    {"a missing section at the end, with the file's line ends", "[a]\nx=1\n", "b", "y", "2",
     "[a]\nx=1\n\n[b]\ny=2\n"},
    {"a missing section after a last line without a break", "[a]\r\nx=1", "b", "y", "2",
     "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n"},
    {"an empty text", "", "b", "y", "2", "[b]\r\ny=2\r\n"},
    {"line breaks in a value become blanks", "[a]\nx=1\n", "a", "x", "two\nlines",
     "[a]\nx=two lines\n"},
};

TEST(ParameterFileText, SetsAValueAndKeepsEveryOtherByte)
{
    for (const EditCase &c : kEdits) {
        SCOPED_TRACE(c.name);
        ParameterFileText text(c.text);
        text.SetValue(c.section, c.key, c.value);
        EXPECT_EQ(text.Text(), c.expected);
    }
}

// Files as people and editors leave them: comments, blank lines, repeated and
// unknown sections and keys, blanks around names and values, unclosed
// brackets, lines without "=", every kind of line end, a last line without one.
std::string RandomFile(std::mt19937 &random)
{
    const char *const sections[] = {"input", "MODE1", "MODE2", "mode2", "Extra"};
    const char *const keys[] = {"Way", "way", "CalcMode", "REM", "Operator", "Velocity"};
    const char *const values[] = {"200", " 2,5 ", "", "a=b", "; not a comment", "x y\t", "1e3"};
    const char *const breaks[] = {"\n", "\r\n", "\r"};
    // Takes the list by reference, so that it stays an array and std::size can count its entries.
    const auto pick = [&random](auto &list) {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
    };
    std::string text;
    const int lines = std::uniform_int_distribution<int>(0, 14)(random);
    for (int i = 0; i < lines; ++i) {
        // Seven kinds of line, each equally likely. Three of them hold no key and open no section,
        // and must survive an edit unchanged.
        switch (std::uniform_int_distribution<int>(0, 6)(random)) {
        case 0: text += std::string(" [") + pick(sections) + "] ; note"; break;
        case 1: text += std::string("[") + pick(sections) + "]"; break;
        case 2: text += std::string("; axis 2 of the gantry"); break;
        case 3: text += std::string("  ") + pick(keys) + " =" + pick(values); break;
        case 4: text += std::string(pick(keys)) + "=" + pick(values); break;
        case 5: text += "[unclosed"; break;
        default: text += "no equals sign"; break;
        }
        // Lines before the last always get a break, or two would run together. The last one gets
        // it about half the time.
        if (i + 1 < lines || random() % 2 == 0)
            text += pick(breaks);
    }
    return text;
}

TEST(ParameterFileText, GeneratedFilesChangeOnlyWhereTheValueGoes)
{
    // No two names in a list differ only in case. Such a pair would name the same value, and the
    // check that all other values stay the same would fail.
    const char *const sections[] = {"input", "MODE1", "MODE2", "Extra", "New"};
    const char *const keys[] = {"Way", "CalcMode", "REM", "Operator", "Added"};
    // The fixed seed repeats the same rounds, though the distributions in RandomFile may give
    // other files with another standard library.
    std::mt19937 random(20261218);
    for (int round = 0; round < 3000; ++round) {
        const std::string before = RandomFile(random);
        const std::string section = sections[random() % std::size(sections)];
        const std::string key = keys[random() % std::size(keys)];
        // The value holds a semicolon, which must not be taken for a comment, and has no blanks at
        // its ends, which would be trimmed when it is read back.
        const std::string value = "v" + std::to_string(random() % 1000) + " ; x";
        SCOPED_TRACE("file: \"" + before + "\", [" + section + "] " + key);
        ParameterFileText text(before);
        text.SetValue(section, key, value);
        const std::string &after = text.Text();
        // The value reads back; every other value reads as before.
        EXPECT_EQ(Read(after, section, key), value);
        for (const char *probeSection : sections) {
            for (const char *probeKey : keys) {
                if (probeSection == section && probeKey == key)
                    continue;
                // Also covers keys that were absent: a new key or section must not make any other
                // one appear.
                EXPECT_EQ(Read(after, probeSection, probeKey), Read(before, probeSection, probeKey))
                    << probeSection << " " << probeKey;
            }
        }
        // One change in one place, and none of it across a line end of the file.
        std::size_t prefix = 0;
        while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
            ++prefix;
        std::size_t suffix = 0;
        // The suffix may only use what the prefix left over, or the two would overlap. From
        // "x=11\n" to "x=1\n" the prefix is "x=1" and the suffix the line break, so the removed
        // text is the second "1".
        while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
               before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
            ++suffix;
        const std::string removed = before.substr(prefix, before.size() - prefix - suffix);
        // Only removed text is checked, since an edit may add line breaks with a new line but must
        // not take one away.
        EXPECT_EQ(removed.find_first_of("\r\n"), std::string::npos) << "removed: " << removed;
    }
}

TEST(ParameterFileText, ReadsSectionsAsTheFileReaderDoes)
{
    // The byte-order mark stands right before the first bracket, so [input] is found only if the
    // mark is skipped.
    const ParameterFileText text("\xEF\xBB\xBF[input]\nCalcMode=2\n[MODE2]\nPosTime = 500 \n");
    const std::vector<ParameterSection> sections =
        text.ReadSections({{"input", {"CalcMode"}}, {"MODE2", {"PosTime", "REM"}}});
    EXPECT_EQ(sections[0].ReadInt("CalcMode", 0), 2);
    EXPECT_EQ(sections[1].ValueText("PosTime"), "500");
    // A missing key gives no value at all, which keeps it apart from a key with an empty value.
    EXPECT_EQ(sections[1].ValueText("REM"), std::nullopt);
    EXPECT_TRUE(text.HasSection("mode2"));
    EXPECT_FALSE(text.HasSection("MODE1"));
}

} // namespace
