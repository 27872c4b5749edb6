/*
 * Builds a version block in memory from one sample content and reads it back, first through
 * VersionBlock's path queries, then through FileVersionInfo, which takes the block directly or
 * from a section of an ELF file written to a temporary directory. Damaged blocks and unusable
 * files follow, with the error number each failing file must leave in lastError. FileVersionText
 * comes last, turning either outcome into one line of text.
 */
#include "version/file_version_info.h"
#include "version/version_block.h"

#include "support/elf_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

VersionBlockContent SampleContent()
{
    VersionBlockContent content;
    // Each 32-bit half packs two 16-bit numbers, the higher one first: 1 << 16 | 2 is 0x10002,
    // shown as "1.2".
    content.fixed.fileVersionMS = 1 << 16 | 2;
    content.fixed.fileVersionLS = 0 << 16 | 2;
    content.fixed.fileOS = 0x40004;
    content.fixed.fileDateMS = 0x01D7;
    content.fixed.fileDateLS = 0x12345678;
    content.strings = {{"CompanyName", "Firma \xE4"}, {"ProductName", "J6 Kurvex"}};
    return content;
}

TEST(VersionBlock, ReadsBackWhatWasBuilt)
{
    const VersionBlock block(BuildVersionBlock(SampleContent()));
    const std::optional<FixedFileInfo> fixed = block.QueryFixedInfo();
    ASSERT_TRUE(fixed.has_value());
    EXPECT_EQ(fixed->fileVersionMS, 0x10002u);
    EXPECT_EQ(fixed->fileOS, 0x40004u);
    // The table's key is the language and the code page in hexadecimal: 0409 and 04e4, which is
    // 1252.
    EXPECT_EQ(block.QueryString("\\StringFileInfo\\040904e4\\CompanyName"), "Firma \xE4");
    // Keys match without regard to case, as the platform's query does.
    EXPECT_EQ(block.QueryString("\\stringfileinfo\\040904E4\\Productname"), "J6 Kurvex");
    // Two little-endian 16-bit numbers: 09 04 is language 0x0409, E4 04 is code page 0x04E4.
    EXPECT_EQ(block.QueryValue("\\VarFileInfo\\Translation"),
              std::string_view("\x09\x04\xE4\x04", 4));
    EXPECT_FALSE(block.QueryString("\\StringFileInfo\\040904e4\\Comments").has_value());
    EXPECT_FALSE(block.QueryValue("StringFileInfo").has_value());
}

// Every cut of a block, and every byte of it changed, must be answered
// without reading outside the block.
TEST(VersionBlock, DamagedBlocksAnswerNothingOutsideThemselves)
{
    const std::vector<std::uint8_t> whole = BuildVersionBlock(SampleContent());
    // The loop runs from the empty block to the one lacking just its last byte; even that one must
    // yield no fixed info.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const VersionBlock cut(
            std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(size)));
        EXPECT_FALSE(cut.QueryFixedInfo().has_value()) << "cut at " << size;
        // The answer is ignored, as the call only has to return. A read past the end would show as
        // a crash or under a memory checker.
        cut.QueryString("\\StringFileInfo\\040904e4\\CompanyName");
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::vector<std::uint8_t> changed = whole;
        // 0xFF is the largest value a byte can take, so a changed length tends to claim more than
        // the block holds.
        changed[at] = 0xFF;
        const VersionBlock block(changed);
        const std::optional<FixedFileInfo> fixed = block.QueryFixedInfo();
        // Whether the info is still found depends on the byte hit; if it is, its signature must be
        // intact.
        if (fixed) {
            EXPECT_EQ(fixed->signature, FixedFileInfo::Signature) << "byte " << at;
        }
        const std::optional<std::string_view> pair = block.QueryValue("\\VarFileInfo\\Translation");
        if (pair) {
            EXPECT_LE(pair->size(), changed.size()) << "byte " << at;
        }
    }
}

TEST(FileVersionInfo, OpensTheSectionOfAProgramFile)
{
    TempDir dir;
    const std::vector<std::uint8_t> elf =
        MakeElfWithSection(FileVersionInfo::VersionSection, BuildVersionBlock(SampleContent()));
    const std::string path = dir.WriteFile("program", std::string(elf.begin(), elf.end()));
    FileVersionInfo info;
    ASSERT_TRUE(info.Open(path));
    EXPECT_EQ(info.translationCount, 1u);
    EXPECT_EQ(info.language, 0x0409);
    EXPECT_EQ(info.codePage, 1252);
    EXPECT_EQ(info.GetCompanyName(), "Firma \xE4");
    EXPECT_EQ(info.GetProductName(), "J6 Kurvex");
    EXPECT_EQ(info.GetComments(), "");
    // The date joins both halves, 0x01D7 above the 32 bits of 0x12345678.
    EXPECT_EQ(info.FileDate(), 0x01D712345678ull);
    info.Reset();
    EXPECT_EQ(info.GetCompanyName(), "");
    EXPECT_EQ(info.codePage, 1252);
}

TEST(FileVersionInfo, WithoutTranslationUsesLanguage0AndCodePage1252)
{
    VersionBlockContent content = SampleContent();
    content.withTranslation = false;
    // With language 0 the builder files the strings under 000004e4, the key that is looked up when
    // no translation is present.
    content.language = 0;
    FileVersionInfo info;
    ASSERT_TRUE(info.OpenBlock(BuildVersionBlock(content)));
    EXPECT_EQ(info.translationCount, 0u);
    EXPECT_EQ(info.GetCompanyName(), "Firma \xE4"); // under 000004e4
    // There are no translations to select from, so index 3 must leave the language at 0.
    info.SelectTranslation(3);
    EXPECT_EQ(info.language, 0);
}

TEST(FileVersionInfo, FailsWithThePlatformsErrorNumbers)
{
    TempDir dir;
    FileVersionInfo info;
    EXPECT_FALSE(info.Open((dir.Path() / "missing").string()));
    // 2 is Windows' ERROR_FILE_NOT_FOUND; 1813 below is ERROR_RESOURCE_TYPE_NOT_FOUND, expected
    // alike for a file that is no program and for a program without the version section.
    EXPECT_EQ(info.lastError, 2u);
    EXPECT_FALSE(info.Open(dir.WriteFile("text", "not a program")));
    EXPECT_EQ(info.lastError, 1813u);
    const std::vector<std::uint8_t> other = MakeElfWithSection(".data", {1, 2, 3, 4});
    EXPECT_FALSE(info.Open(dir.WriteFile("other", std::string(other.begin(), other.end()))));
    EXPECT_EQ(info.lastError, 1813u);
    // A truncated program file.
    const std::vector<std::uint8_t> elf =
        MakeElfWithSection(FileVersionInfo::VersionSection, BuildVersionBlock(SampleContent()));
    // The cuts fall inside the ELF header, at 64 bytes, the size of a 64-bit header, and just
    // before the last byte.
    for (std::size_t size : {std::size_t{10}, std::size_t{64}, elf.size() - 1}) {
        EXPECT_FALSE(info.Open(
            dir.WriteFile("cut", std::string(elf.begin(), elf.begin() + static_cast<long>(size)))));
        EXPECT_EQ(info.lastError, 1813u);
    }
}

TEST(FileVersionText, GivesTheFileVersionOrTheErrorText)
{
    TempDir dir;
    const std::vector<std::uint8_t> elf =
        MakeElfWithSection(FileVersionInfo::VersionSection, BuildVersionBlock(SampleContent()));
    const std::string program = dir.WriteFile("program", std::string(elf.begin(), elf.end()));
    const std::string text = dir.WriteFile("readme.txt", "no program");
    const std::string missing = (dir.Path() / "missing").string();
    FileVersionInfo info;
    ASSERT_TRUE(info.Open(program));
    // The expected text is derived from the block's own fields, so it follows changes to
    // SampleContent; the next check pins the format itself.
    EXPECT_EQ(FileVersionText(program),
              VersionNumbersText(info.Fixed()->fileVersionMS, info.Fixed()->fileVersionLS));
    EXPECT_EQ(VersionNumbersText(0x00010002, 0x00000002), "1.2.0.2");
    EXPECT_EQ(FileVersionText(text), "Error: 1813  - " + text);
    EXPECT_EQ(FileVersionText(missing), "Error: 2  - " + missing);
}

} // namespace
