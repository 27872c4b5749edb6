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
    const auto position = std::find(keys.begin(), keys.end(), key);
    const std::optional<std::string> *value =
        position == keys.end() ? nullptr
                               : &values[static_cast<std::size_t>(position - keys.begin())];
    std::string text = value && *value ? **value : defaultText;
    if (text.size() > IniValueFinder::MaxValueLength)
        text.resize(IniValueFinder::MaxValueLength);
    return text;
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
