#pragma once

#include "settings/ini_value_finder.h"
#include "settings/parameter_section.h"

#include <string>
#include <string_view>
#include <vector>

// The whole text of a parameter file (Windows-1252), read as ParameterFile
// reads files and changed only where a value is set: every other byte - other
// sections, comments, blank lines, unknown keys and sections, the order of the
// lines, the line ends - stays as the file has it.
class ParameterFileText
{
  public:
    explicit ParameterFileText(std::string text = {}) : text(std::move(text)) {}

    const std::string &Text() const { return text; }

    // The keys of each section as ParameterFile reads them from a file holding
    // this text.
    std::vector<ParameterSection> ReadSections(const std::vector<SectionKeys> &wanted) const;
    bool HasSection(std::string_view section) const;

    // Sets key of the first section of that name, the one the reader reads:
    // its value in place where the key stands, else a new line after the
    // section's last key line, else a new section at the end of the text. New
    // lines end as the text's first line does (CR LF in a text without one).
    // The value stays on its line: line breaks and NUL bytes become blanks.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

  private:
    IniValueFinder::Layout Locate(std::string_view section, std::string_view key) const;
    std::string_view LineBreak() const;
    void ReplaceValue(std::size_t valueStart, std::string_view value);
    void AppendSection(std::string_view section, const std::string &line);

    std::string text;
};
