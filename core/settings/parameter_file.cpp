/*
 * Looks values up in the parameter file by section and key. The single-value readers go through
 * ReadSection to ReadSections, which hands the work to ReadPrivateProfileSections and pairs the
 * values with their key names; the default goes to the ParameterSection that comes back. Nothing
 * is cached here, so two calls can see different contents if the file changes between them.
 */
#include "settings/parameter_file.h"

#include <utility>

std::string ParameterFile::ReadText(const std::string &section, const std::string &key,
                                    const std::string &defaultText) const
{
    return ReadSection(section, {key}).ReadText(key, defaultText);
}

int ParameterFile::ReadInt(const std::string &section, const std::string &key,
                           int defaultValue) const
{
    return ReadSection(section, {key}).ReadInt(key, defaultValue);
}

double ParameterFile::ReadReal(const std::string &section, const std::string &key,
                               double defaultValue) const
{
    return ReadSection(section, {key}).ReadReal(key, defaultValue);
}

double ParameterFile::ReadMode1Real(const std::string &key, double defaultValue) const
{
    return ReadReal("MODE1", key, defaultValue);
}

double ParameterFile::ReadMode2Real(const std::string &key, double defaultValue) const
{
    return ReadReal("MODE2", key, defaultValue);
}

ParameterSection ParameterFile::ReadSection(const std::string &section,
                                            std::vector<std::string> keys) const
{
    // One section asked gives one result, so front() exists.
    return std::move(ReadSections({{section, std::move(keys)}}).front());
}

std::vector<ParameterSection> ParameterFile::ReadSections(std::vector<SectionKeys> wanted,
                                                          std::string *problem) const
{
    // The key names are copied before wanted is moved away; values[i] belongs to keys[i] because
    // the results keep the order asked.
    std::vector<std::vector<std::string>> keys;
    keys.reserve(wanted.size());
    for (const SectionKeys &section : wanted)
        keys.push_back(section.keys);
    std::vector<IniValueFinder::Values> values =
        ReadPrivateProfileSections(path, std::move(wanted), problem);
    std::vector<ParameterSection> sections;
    sections.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        sections.emplace_back(std::move(keys[i]), std::move(values[i]));
    return sections;
}
