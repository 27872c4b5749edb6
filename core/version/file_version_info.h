#pragma once

#include "version/version_block.h"

#include <cstdint>
#include <memory>
#include <string>

// Reads the version information of a program file: the block the build puts
// into the file's VersionSection section, or on Windows its version resource
// (ReadProgramVersionBlock). Open fails with the platform's
// error numbers in lastError: 2 when the file cannot be opened, 1813 when it
// holds no (readable) version information.
class FileVersionInfo
{
  public:
    static constexpr const char *VersionSection = ".j6_version";
    static constexpr std::uint32_t ErrorFileNotFound = 2;
    static constexpr std::uint32_t ErrorNoVersionResource = 1813;

    FileVersionInfo() = default;
    virtual ~FileVersionInfo() = default;

    bool Open(const std::string &path);
    // Opens a block held in memory, as a section of a file would hold it.
    bool OpenBlock(std::vector<std::uint8_t> bytes);
    void Reset();
    // Language and code page from entry index of the translation table.
    void SelectTranslation(std::uint32_t index);

    std::uint32_t FileFlags() const { return fixed ? fixed->fileFlags : 0; }
    std::uint32_t FileOS() const { return fixed ? fixed->fileOS : 0; }
    std::uint32_t FileType() const { return fixed ? fixed->fileType : 0; }
    std::uint32_t FileSubtype() const { return fixed ? fixed->fileSubtype : 0; }
    // A 64-bit file time: 100 ns ticks since 1601-01-01 UTC.
    std::uint64_t FileDate() const;
    const FixedFileInfo *Fixed() const { return fixed ? &*fixed : nullptr; }

    // The value under "\StringFileInfo\<language><code page>\<key>", empty
    // when there is none. Windows-1252 text.
    std::string GetStringValue(const std::string &key) const;
    std::string GetCompanyName() const { return GetStringValue("CompanyName"); }
    std::string GetFileDescription() const { return GetStringValue("FileDescription"); }
    std::string GetInternalName() const { return GetStringValue("InternalName"); }
    std::string GetLegalCopyright() const { return GetStringValue("LegalCopyright"); }
    std::string GetOriginalFilename() const { return GetStringValue("OriginalFilename"); }
    std::string GetProductName() const { return GetStringValue("Productname"); }
    std::string GetComments() const { return GetStringValue("Comments"); }
    std::string GetLegalTrademarks() const { return GetStringValue("LegalTrademarks"); }
    std::string GetPrivateBuild() const { return GetStringValue("PrivateBuild"); }
    std::string GetSpecialBuild() const { return GetStringValue("SpecialBuild"); }

    std::uint16_t language = 0;
    std::uint16_t codePage = 1252;
    std::uint32_t translationCount = 0;
    std::uint32_t lastError = 0;

  private:
    std::unique_ptr<VersionBlock> block;
    std::optional<FixedFileInfo> fixed;
    std::string translations; // the table's bytes
};

// The two 32-bit halves of a version as its four numbers joined by dots
// ("1.2.0.2").
std::string VersionNumbersText(std::uint32_t high, std::uint32_t low);

// "Error: <lastError>  - <path>": what a version query gives for a file whose
// version information cannot be opened.
std::string VersionErrorText(std::uint32_t lastError, const std::string &path);

// The file version of the program file at path, as the window's caption and
// the export name it: its numbers, or the error text.
std::string FileVersionText(const std::string &path);
