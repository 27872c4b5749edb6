/*
 * Checks the texts AppUtilities returns for a program's version information and for a path's
 * directory. ProgramWith builds a version block from fixed numbers and known strings, puts it in
 * an ELF section and writes the result to a temporary folder, where GetVersionText reads it back
 * by path and selector. Other cases give it a plain text file, a missing path and the built
 * J6_KURVEX_PROGRAM. The TempDir has to outlive the calls that read the files written into it.
 */
#include "app/app_utilities.h"

#include "support/elf_writer.h"
#include "support/temp_dir.h"
#include "version/file_version_info.h"
#include "version/version_block.h"

#include <gtest/gtest.h>

namespace {

// A program file whose version block holds the chosen fixed information.
std::string ProgramWith(const TempDir &dir, const FixedFileInfo &fixed)
{
    VersionBlockContent content;
    content.fixed = fixed;
    // The values differ from each other, so a selector that fetched the wrong string would fail
    // its row in the table.
    content.strings = {{"Comments", "c"},
                       {"CompanyName", "J6 Kurvex developers"},
                       {"FileDescription", "fd"},
                       {"InternalName", "in"},
                       {"LegalCopyright", "lc"},
                       {"LegalTrademarks", "lt"},
                       {"OriginalFilename", "of"},
                       {"PrivateBuild", "pb"},
                       {"ProductName", "J6 Kurvex"},
                       {"SpecialBuild", "sb"}};
    const std::vector<std::uint8_t> elf =
        MakeElfWithSection(FileVersionInfo::VersionSection, BuildVersionBlock(content));
    return dir.WriteFile("program", std::string(elf.begin(), elf.end()));
}

struct SelectorCase {
    int selector;
    const char *text;
};

TEST(GetVersionText, GivesEachSelectorsText)
{
    TempDir dir;
    FixedFileInfo fixed;
    // Each 32-bit word packs two version parts of 16 bits: 1 << 16 | 15 reads back as "1.15", and
    // the LS word 0 << 16 | 2 adds ".0.2".
    fixed.fileVersionMS = 1 << 16 | 15;
    fixed.fileVersionLS = 0 << 16 | 2;
    fixed.productVersionMS = 10 << 16 | 0;
    // The largest value of a low half, with a high half of 0: it must come out as "0.65535" and
    // not spill into its neighbour.
    fixed.productVersionLS = 65535;
    fixed.fileFlags = 0x03;
    fixed.fileOS = 0x40004;
    fixed.fileType = 6;
    fixed.fileSubtype = 9;
    const std::string program = ProgramWith(dir, fixed);
    // Selectors 0 and 18 lie outside the range that has texts and give an empty string, not an
    // error. Selector 7 has no row here.
    const SelectorCase cases[] = {
        {0, ""},
        {1, "1.15.0.2"},
        {2, "10.0.0.65535"},
        {3, "0003, VS_FF_DEBUG,VS_FF_PRERELEASE,"},
        {4, "40004, VOS_NT_WINDOWS32,"},
        {5, "0006, "},
        {6, "0009 VFT2_DRV_SOUND"},
        {8, "c"},
        {9, "J6 Kurvex developers"},
        {10, "fd"},
        {11, "in"},
        {12, "lc"},
        {13, "lt"},
        {14, "of"},
        {15, "pb"},
        {16, "J6 Kurvex"},
        {17, "sb"},
        {18, ""},
    };
    const AppUtilities utilities;
    for (const SelectorCase &c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(utilities.GetVersionText(program, c.selector), c.text);
    }
}

TEST(GetVersionText, NamesOnlyKnownFlagsAndSystems)
{
    TempDir dir;
    FixedFileInfo fixed;
    // 4 is only the low half of the 0x40004 that gets a name in the test above; alone it gets the
    // number and no name.
    fixed.fileOS = 4;
    fixed.fileType = 1;
    fixed.fileSubtype = 11;
    const std::string program = ProgramWith(dir, fixed);
    const AppUtilities utilities;
    EXPECT_EQ(utilities.GetVersionText(program, AppUtilities::FileFlags), "0000, ");
    EXPECT_EQ(utilities.GetVersionText(program, AppUtilities::FileOS), "0004, ");
    EXPECT_EQ(utilities.GetVersionText(program, AppUtilities::FileType), "0001, VFT_APP");
    // Numbers are printed in hexadecimal, so subtype 11 becomes "000b"; without a known name the
    // separator still follows.
    EXPECT_EQ(utilities.GetVersionText(program, AppUtilities::FileSubtype), "000b ");
    // File time 0 is 1601, a year the date conversion takes.
    EXPECT_NE(utilities.GetVersionText(program, AppUtilities::FileDate), "Invalid DateTime");
}

TEST(GetVersionText, FilesWithoutVersionGiveTheErrorText)
{
    TempDir dir;
    const std::string text = dir.WriteFile("readme.txt", "no program");
    const AppUtilities utilities;
    // A file that exists but holds no version gives 1813 for a number and a string selector alike;
    // a path that does not exist gives 2.
    EXPECT_EQ(utilities.GetVersionText(text, 1), "Error: 1813  - " + text);
    EXPECT_EQ(utilities.GetVersionText(text, 9), "Error: 1813  - " + text);
    const std::string missing = (dir.Path() / "missing").string();
    EXPECT_EQ(utilities.GetVersionText(missing, 1), "Error: 2  - " + missing);
}

TEST(GetVersionText, TheProgramCarriesItsVersion)
{
    const AppUtilities utilities;
    // These texts are tied to the built program: a new version number there must be entered here
    // too.
    EXPECT_EQ(utilities.GetVersionText(J6_KURVEX_PROGRAM, AppUtilities::FileVersion), "1.2.0.2");
    EXPECT_EQ(utilities.GetVersionText(J6_KURVEX_PROGRAM, 16), "J6 Kurvex");
}

TEST(GetDirectory, DropsTheLastComponent)
{
    const AppUtilities utilities;
    EXPECT_EQ(utilities.GetDirectory("/opt/j6/bin/j6_kurvex"), "/opt/j6/bin");
    // Directly under the root the slash itself is kept, and a bare name gives "." rather than an
    // empty string.
    EXPECT_EQ(utilities.GetDirectory("/j6_kurvex"), "/");
    EXPECT_EQ(utilities.GetDirectory("j6_kurvex"), ".");
}

} // namespace
