#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The standard binary version-information block: a tree of nodes, each
// { WORD length; WORD valueLength; WORD type; UTF-16 key; padding; value;
// padding; children }, aligned to 32 bits. The root "VS_VERSION_INFO" holds
// the fixed information; "StringFileInfo" holds string tables named by
// language and code page ("040904e4"); "VarFileInfo\Translation" holds
// (language, code page) pairs.

// The fixed-file-information record, thirteen 32-bit words.
struct FixedFileInfo {
    static constexpr std::uint32_t Signature = 0xFEEF04BD;

    std::uint32_t signature = Signature;
    std::uint32_t structVersion = 0x00010000;
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};

// What a block holds, for building one.
struct VersionBlockContent {
    FixedFileInfo fixed;
    std::uint16_t language = 0x0409;
    std::uint16_t codePage = 1252;
    std::vector<std::pair<std::string, std::string>> strings; // key, Windows-1252 value
    bool withTranslation = true;
};

std::vector<std::uint8_t> BuildVersionBlock(const VersionBlockContent &content);

// Reads values out of a block by path, as the platform's query does: "\" is
// the fixed information, "\VarFileInfo\Translation" the pairs,
// "\StringFileInfo\040904e4\CompanyName" a string. Keys match without regard
// to case. Every length and offset is checked against the block: a damaged
// block answers nothing, never reads outside itself.
class VersionBlock
{
  public:
    explicit VersionBlock(std::vector<std::uint8_t> bytes) : bytes(std::move(bytes)) {}

    // The value's bytes (a string's UTF-16 text up to its terminator).
    std::optional<std::string_view> QueryValue(std::string_view path) const;
    // A string value converted to Windows-1252.
    std::optional<std::string> QueryString(std::string_view path) const;
    std::optional<FixedFileInfo> QueryFixedInfo() const;

  private:
    std::vector<std::uint8_t> bytes;
};
