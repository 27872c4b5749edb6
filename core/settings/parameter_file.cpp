#include "settings/parameter_file.h"

#include "settings/ini_value_finder.h"
#include "text/number_text.h"

std::string ParameterFile::ReadText(const std::string &section, const std::string &key,
                                    const std::string &defaultText) const
{
    std::string text = ReadPrivateProfileValue(path, section, key).value_or(defaultText);
    if (text.size() > IniValueFinder::MaxValueLength)
        text.resize(IniValueFinder::MaxValueLength);
    return text;
}

int ParameterFile::ReadInt(const std::string &section, const std::string &key,
                           int defaultValue) const
{
    const std::string scratch = FormatInt(defaultValue);
    return ParseInteger(ReadText(section, key, scratch));
}

double ParameterFile::ReadReal(const std::string &section, const std::string &key,
                               double defaultValue) const
{
    const std::string scratch = FormatFixed(defaultValue, 6);
    return ParseDecimal(ReadText(section, key, scratch));
}

double ParameterFile::ReadMode1Real(const std::string &key, double defaultValue) const
{
    return ReadReal("MODE1", key, defaultValue);
}

double ParameterFile::ReadMode2Real(const std::string &key, double defaultValue) const
{
    return ReadReal("MODE2", key, defaultValue);
}
