/*
 * Reads and edits parameter text held in memory. Both go through IniValueFinder, so an edit lands
 * on the same section and key that reading finds. SetValue asks Locate for byte offsets and then
 * replaces a value, inserts a line or appends a section; the offsets hold only until text changes,
 * so each call locates afresh.
 */
#include "settings/parameter_file_text.h"

#include "settings/parameter_file_writer.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

} // namespace

std::vector<ParameterSection>
ParameterFileText::ReadSections(const std::vector<SectionKeys> &wanted) const
{
    std::vector<ParameterSection> sections;
    sections.reserve(wanted.size());
    for (const SectionKeys &section : wanted) {
        IniValueFinder finder(section.section, section.keys);
        finder.Feed(text);
        sections.emplace_back(section.keys, finder.Finish());
    }
    return sections;
}

bool ParameterFileText::HasSection(std::string_view section) const
{
    return Locate(section, {}).sectionFound;
}

IniValueFinder::Layout ParameterFileText::Locate(std::string_view section,
                                                 std::string_view key) const
{
    std::vector<std::string> keys;
    if (!key.empty())
        keys.emplace_back(key);
    IniValueFinder finder(section, std::move(keys), true);
    finder.Feed(text);
    // Finish closes a last line that has no break; before it, Places would lack that line's end.
    finder.Finish();
    return finder.Places();
}

void ParameterFileText::SetValue(std::string_view section, std::string_view key,
                                 std::string_view value)
{
    const std::string oneLine = OneLineValue(value);
    const IniValueFinder::Layout places = Locate(section, key);
    // An empty key leaves valueStarts empty, and at(0) then throws before text is changed.
    if (places.valueStarts.at(0)) {
        ReplaceValue(*places.valueStarts[0], oneLine);
        return;
    }
    const std::string line = std::string(key) + "=" + oneLine;
    // sectionEnd lies before the line's break, so the new break goes in front: for "[A]\nx=1\n"
    // and y=2, "\ny=2" is inserted at 7, and the old break ends the new line.
    if (places.sectionFound)
        text.insert(places.sectionEnd, std::string(LineBreak()) + line);
    else
        AppendSection(section, line);
}

// The value between the "=" and the line's end, without the blanks around
// it, which the reader trims: those stay as they are.
void ParameterFileText::ReplaceValue(std::size_t valueStart, std::string_view value)
{
    std::size_t lineEnd = valueStart;
    while (lineEnd < text.size() && !IsLineBreak(text[lineEnd]))
        ++lineEnd;
    std::size_t begin = valueStart;
    while (begin < lineEnd && IsBlank(text[begin]))
        ++begin;
    // For "k=  old " begin is 4 and end becomes 7, so just "old" is replaced; with a blank value
    // end equals begin and the new value is inserted there.
    std::size_t end = lineEnd;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    text.replace(begin, end - begin, value);
}

void ParameterFileText::AppendSection(std::string_view section, const std::string &line)
{
    const std::string_view lineBreak = LineBreak();
    if (!text.empty()) {
        if (!IsLineBreak(text.back()))
            text += lineBreak;
        // A blank line before the section, as a written file has it.
        text += lineBreak;
    }
    text += "[";
    text += section;
    text += "]";
    text += lineBreak;
    text += line;
    text += lineBreak;
}

std::string_view ParameterFileText::LineBreak() const
{
    const std::size_t found = text.find_first_of("\r\n");
    if (found == std::string::npos)
        return "\r\n";
    if (text[found] == '\n')
        return "\n";
    // A CR that is the text's last character compares unequal, since just one character is left.
    return text.compare(found, 2, "\r\n") == 0 ? "\r\n" : "\r";
}
