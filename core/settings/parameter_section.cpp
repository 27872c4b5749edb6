/*
 * Answers reads of named keys from values that were looked up beforehand. The two lists run in
 * parallel: a key's position in keys is the index of its value. The number reads go through
 * ReadText and that through ValueText, so a default takes the same path as a value from the file.
 */
#include "settings/parameter_section.h"

#include "text/number_text.h"

#include <algorithm>
#include <utility>

ParameterSection::ParameterSection(std::vector<std::string> keys, IniValueFinder::Values values)
    : keys(std::move(keys)), values(std::move(values))
{
}

std::string ParameterSection::ReadText(std::string_view key, const std::string &defaultText) const
{
    std::string text = ValueText(key).value_or(defaultText);
    // A found value arrives already cut; this trims a long default.
    if (text.size() > IniValueFinder::MaxValueLength)
        text.resize(IniValueFinder::MaxValueLength);
    return text;
}

std::optional<std::string> ParameterSection::ValueText(std::string_view key) const
{
    const auto position = std::find(keys.begin(), keys.end(), key);
    if (position == keys.end())
        return std::nullopt;
    // values must have an entry at this position; for a key listed twice the first one answers.
    std::optional<std::string> value = values[static_cast<std::size_t>(position - keys.begin())];
    if (value && value->size() > IniValueFinder::MaxValueLength)
        value->resize(IniValueFinder::MaxValueLength);
    return value;
}

int ParameterSection::ReadInt(std::string_view key, int defaultValue) const
{
    const std::string scratch = FormatInt(defaultValue);
    return ParseInteger(ReadText(key, scratch));
}

double ParameterSection::ReadReal(std::string_view key, double defaultValue) const
{
    const std::string scratch = FormatFixed(defaultValue, 6);
    return ParseDecimal(ReadText(key, scratch));
}
