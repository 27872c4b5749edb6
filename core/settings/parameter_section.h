#pragma once

#include "settings/ini_value_finder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Some keys of one section of a parameter file, read in one pass over the file.
// Each read gives what the same read of ParameterFile gives, without opening
// the file again; a key that was not asked for reads its default.
class ParameterSection
{
  public:
    // The values found for keys (as ReadPrivateProfileSections gives them).
    ParameterSection(std::vector<std::string> keys, IniValueFinder::Values values);

    // The value text cut to 254 characters, or defaultText (cut likewise).
    std::string ReadText(std::string_view key, const std::string &defaultText) const;
    // The value text as the file gives it, cut to 254 characters; nothing
    // when the key is missing or was not asked for.
    std::optional<std::string> ValueText(std::string_view key) const;

    // The value as a decimal integer; a missing value reads the default's "%d" text.
    int ReadInt(std::string_view key, int defaultValue) const;

    // The value as a decimal number with "." as the point whatever the locale;
    // a missing value reads the default's "%f" text, so it comes back rounded to
    // six decimals.
    double ReadReal(std::string_view key, double defaultValue) const;

  private:
    std::vector<std::string> keys;
    IniValueFinder::Values values;
};
