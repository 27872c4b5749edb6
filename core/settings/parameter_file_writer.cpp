/*
 * Builds parameter text by appending to contents, so calls must come in file order: Section first,
 * then the values that belong to it.
 */
#include "settings/parameter_file_writer.h"

#include "text/number_text.h"

#include <algorithm>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

} // namespace

void ParameterFileWriter::Section(std::string_view name)
{
    if (!contents.empty())
        contents += kLineEnd;
    contents += '[';
    contents += name;
    contents += ']';
    contents += kLineEnd;
}

void ParameterFileWriter::Int(std::string_view key, int value) { Line(key, FormatInt(value)); }

void ParameterFileWriter::Real(std::string_view key, double value)
{
    Line(key, FormatRoundTrip(value));
}

std::string OneLineValue(std::string_view text)
{
    std::string oneLine(text);
    // Characters are replaced one for one, so the length stays and CR LF becomes two blanks.
    std::replace_if(
        oneLine.begin(), oneLine.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; },
        ' ');
    return oneLine;
}

void ParameterFileWriter::Text(std::string_view key, std::string_view text)
{
    Line(key, OneLineValue(text));
}

void ParameterFileWriter::Line(std::string_view key, std::string_view value)
{
    // The key is written as given and must hold no "=" or line break: the reader ends the name at
    // the first "=".
    contents += key;
    contents += '=';
    contents += value;
    contents += kLineEnd;
}
