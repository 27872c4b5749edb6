#pragma once

#include <string>
#include <string_view>

// A value that stays on its line: line breaks and NUL bytes become blanks.
std::string OneLineValue(std::string_view text);

// Writes the text of a parameter file as ParameterFile reads it: sections in
// square brackets, one "key=value" line per value, CR LF line ends, the
// Windows-1252 bytes of texts as they are.
class ParameterFileWriter
{
  public:
    // Opens a section; a blank line separates it from the one before.
    void Section(std::string_view name);
    void Int(std::string_view key, int value);
    // The shortest text that reads back as exactly value (FormatRoundTrip).
    void Real(std::string_view key, double value);
    // A value stays on its line: line breaks and NUL bytes become blanks. The
    // reader trims blanks at the ends and keeps 254 characters.
    void Text(std::string_view key, std::string_view text);

    const std::string &Contents() const { return contents; }

  private:
    void Line(std::string_view key, std::string_view value);

    std::string contents;
};
