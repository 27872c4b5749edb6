/*
 * Opens a program file's version information and answers queries on it. Open fetches the block and
 * hands it to OpenBlock, which demands valid fixed information and selects the first translation.
 * The selected language and code page become part of the path GetStringValue looks up, so changing
 * the selection changes which strings are found.
 */
#include "version/file_version_info.h"

#include "text/number_text.h"

#include "version/program_version_block.h"

namespace {

// Low byte first; at + 1 must lie inside bytes. The unsigned casts keep bytes from 0x80 up from
// being sign-extended.
std::uint16_t WordAt(const std::string &bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Filled from the last digit back, so leading zeros stay: 1252 gives "04e4".
std::string Hex4(std::uint16_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i, value = static_cast<std::uint16_t>(value >> 4))
        text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return text;
}

} // namespace

bool FileVersionInfo::Open(const std::string &path)
{
    // Done before reading, so a failed Open leaves nothing of the file opened earlier.
    Reset();
    ProgramVersionBlock found = ReadProgramVersionBlock(path);
    if (found.status == ProgramVersionBlock::Status::CannotOpen) {
        lastError = ErrorFileNotFound;
        return false;
    }
    if (found.status != ProgramVersionBlock::Status::Found) {
        lastError = ErrorNoVersionResource;
        return false;
    }
    return OpenBlock(std::move(found.bytes));
}

bool FileVersionInfo::OpenBlock(std::vector<std::uint8_t> bytes)
{
    Reset();
    block = std::make_unique<VersionBlock>(std::move(bytes));
    fixed = block->QueryFixedInfo();
    // A block without fixed information is dropped, so after success Fixed() is not null.
    if (!fixed) {
        block.reset();
        lastError = ErrorNoVersionResource;
        return false;
    }
    const std::optional<std::string_view> table = block->QueryValue("\\VarFileInfo\\Translation");
    // An entry takes 4 bytes, language then code page. Without a table the defaults from Reset
    // stay, and strings are sought under "000004e4".
    if (table && table->size() >= 4) {
        translations = std::string(*table);
        translationCount = static_cast<std::uint32_t>(translations.size() / 4);
        SelectTranslation(0);
    }
    return true;
}

void FileVersionInfo::Reset()
{
    fixed.reset();
    block.reset();
    translations.clear();
    language = 0;
    codePage = 1252;
    translationCount = 0;
}

void FileVersionInfo::SelectTranslation(std::uint32_t index)
{
    // An index outside the table leaves the current selection as it was.
    if (index >= translationCount)
        return;
    language = WordAt(translations, 4 * std::size_t{index});
    codePage = WordAt(translations, 4 * std::size_t{index} + 2);
}

std::uint64_t FileVersionInfo::FileDate() const
{
    return fixed ? (std::uint64_t{fixed->fileDateMS} << 32 | fixed->fileDateLS) : 0;
}

std::string FileVersionInfo::GetStringValue(const std::string &key) const
{
    if (!block)
        return std::string();
    // Language 0x0409 with code page 1252 gives "\StringFileInfo\040904e4\CompanyName".
    const std::string path = "\\StringFileInfo\\" + Hex4(language) + Hex4(codePage) + "\\" + key;
    return block->QueryString(path).value_or(std::string());
}

std::string VersionNumbersText(std::uint32_t high, std::uint32_t low)
{
    return FormatInt(static_cast<int>(high >> 16)) + "." +
           FormatInt(static_cast<int>(high & 0xFFFF)) + "." +
           FormatInt(static_cast<int>(low >> 16)) + "." + FormatInt(static_cast<int>(low & 0xFFFF));
}

std::string VersionErrorText(std::uint32_t lastError, const std::string &path)
{
    return "Error: " + FormatInt(static_cast<int>(lastError)) + "  - " + path;
}

std::string FileVersionText(const std::string &path)
{
    FileVersionInfo info;
    if (!info.Open(path))
        return VersionErrorText(info.lastError, path);
    const FixedFileInfo &fixed = *info.Fixed();
    return VersionNumbersText(fixed.fileVersionMS, fixed.fileVersionLS);
}
