#pragma once

#include "settings/parameter_section.h"

#include <string>
#include <vector>

// Reader of the parameter file of an unattended run: one value at a time with a
// default, read afresh from the file on every call, or several keys of a
// section in one pass. ParameterFileWriter writes the file.
class ParameterFile
{
  public:
    virtual ~ParameterFile() = default;

    // The value text, cut to 254 characters; defaultText when the file cannot be
    // read or the section or key is missing.
    std::string ReadText(const std::string &section, const std::string &key,
                         const std::string &defaultText) const;

    // The value converted as a decimal integer; a missing value reads the
    // default through its "%d" text.
    int ReadInt(const std::string &section, const std::string &key, int defaultValue) const;

    // The value converted as a decimal number with "." as the point whatever the
    // locale; a missing value reads the default through its "%f" text.
    double ReadReal(const std::string &section, const std::string &key, double defaultValue) const;

    double ReadMode1Real(const std::string &key, double defaultValue) const;
    double ReadMode2Real(const std::string &key, double defaultValue) const;

    // Reads the given keys of section in one pass over the file.
    ParameterSection ReadSection(const std::string &section, std::vector<std::string> keys) const;

    // Reads the given keys of several sections in one pass (one open of the
    // file), in the order asked. When the file cannot be read every key reads
    // its default and problem, when given, says why.
    std::vector<ParameterSection> ReadSections(std::vector<SectionKeys> wanted,
                                               std::string *problem = nullptr) const;

    std::string path;
};
