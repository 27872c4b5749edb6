/*
 * Scans INI text one character at a time and keeps the values of the wanted keys of one section.
 * Feed strips a leading byte-order mark, tracks byte offsets and passes characters to Accept,
 * which ends lines at their breaks and otherwise moves the line state along. A key can start a
 * value only while the wanted section is open, and a value is stored only when its line ends, so
 * Finish has to follow the last Feed. The free functions at the end read a file once and run one
 * finder per section over the same bytes.
 */
#include "settings/ini_value_finder.h"

#include "files/small_file.h"

#include <algorithm>
#include <utility>

namespace {

// Longer names cannot match any section or key the program asks for.
constexpr std::size_t kMaxNameLength = 256;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Index of the first line break at or after pos, or the chunk's size.
std::size_t LineEnd(std::string_view chunk, std::size_t pos)
{
    const std::string_view rest = chunk.substr(pos);
    const std::size_t lineFeed = rest.find('\n');
    // CR is looked for only before the first LF, so the earlier of the two wins: in "ab\r\ncd"
    // from 0, LF is at 3 and CR at 2, and the result is 2. With neither, both are npos.
    const std::size_t end = std::min(lineFeed, rest.substr(0, lineFeed).find('\r'));
    return end == std::string_view::npos ? chunk.size() : pos + end;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

void IniValueFinder::TrimmedText::Clear()
{
    text.clear();
    pendingBlanks.clear();
    cut = false;
}

void IniValueFinder::TrimmedText::Add(char c)
{
    if (IsBlank(c)) {
        // Blanks before any text are dropped, and the waiting ones are capped at the limit, so a
        // long run of blanks cannot grow memory.
        if (!text.empty() && pendingBlanks.size() < limit)
            pendingBlanks += c;
        return;
    }
    for (char blank : pendingBlanks) {
        if (text.size() < limit)
            text += blank;
    }
    pendingBlanks.clear();
    // Only a dropped non-blank character sets cut: a name that exactly fills the limit and is
    // followed by blanks is still whole.
    if (text.size() < limit)
        text += c;
    else
        cut = true;
}

// The parameter keys is moved from here, so sizes come from this->keys, which is declared, and
// therefore initialized, before found.
IniValueFinder::IniValueFinder(std::string_view section, std::vector<std::string> keys,
                               bool wholeSection)
    : section(section), keys(std::move(keys)), name(kMaxNameLength), value(MaxValueLength),
      wholeSection(wholeSection), found(this->keys.size())
{
    layout.valueStarts.resize(this->keys.size());
}

bool IniValueFinder::Feed(std::string_view chunk)
{
    for (std::size_t pos = 0; pos < chunk.size() && !done; ++pos) {
        const char c = chunk[pos];
        // The mark may be split over chunks, so bomMatched carries the count of matched bytes from
        // one Feed to the next.
        if (!bomChecked) {
            if (c == kUtf8Bom[bomMatched]) {
                bomChecked = ++bomMatched == kUtf8Bom.size();
                continue;
            }
            // Not a byte-order mark after all: its first bytes are ordinary text.
            bomChecked = true;
            for (offset = 0; offset < bomMatched; ++offset)
                Accept(kUtf8Bom[offset]);
        }
        if (state == LineState::Skip || state == LineState::ValueEnd) {
            // Nothing more of this line matters: jump to its end.
            pos = LineEnd(chunk, pos);
            if (pos == chunk.size())
                break;
        }
        offset = consumed + pos;
        Accept(chunk[pos]);
    }
    consumed += chunk.size();
    return !done;
}

IniValueFinder::Values IniValueFinder::Finish()
{
    if (!done) {
        // A text that ends inside a possible mark still owes those bytes to its line. EndLine then
        // closes a last line that has no break.
        for (offset = 0; !bomChecked && offset < bomMatched; ++offset)
            Accept(kUtf8Bom[offset]);
        offset = consumed;
        EndLine();
    }
    return found;
}

void IniValueFinder::Accept(char c)
{
    if (done)
        return;
    // CR LF ends two lines, the second empty; lineInSection is already false by then, so
    // sectionEnd stays at the CR.
    if (c == '\n' || c == '\r')
        EndLine();
    else
        AcceptInLine(c);
}

void IniValueFinder::AcceptInLine(char c)
{
    switch (state) {
    case LineState::Start:
        if (IsBlank(c))
            return;
        name.Clear();
        if (c == '[') {
            state = LineState::Section;
        } else if (c == ';') {
            state = LineState::Skip;
        } else {
            state = LineState::Key;
            name.Add(c);
        }
        return;
    case LineState::Section:
        if (c == ']')
            OpenSection();
        else
            name.Add(c);
        return;
    case LineState::Key:
        if (c == '=')
            EndKey();
        else
            name.Add(c);
        return;
    case LineState::Value:
        // The platform hands values over as C strings: a NUL ends them.
        if (c == '\0') {
            state = LineState::ValueEnd;
            return;
        }
        value.Add(c);
        // A full value cannot change any more: the rest of the line is skipped.
        if (value.text.size() == MaxValueLength)
            state = LineState::ValueEnd;
        return;
    // At the line's end a value in ValueEnd is still stored, while Skip stores nothing.
    case LineState::ValueEnd:
    case LineState::Skip: return;
    }
}

void IniValueFinder::EndLine()
{
    if (state == LineState::Value || state == LineState::ValueEnd)
        EndValue();
    if (lineInSection)
        layout.sectionEnd = offset;
    lineInSection = false;
    state = LineState::Start;
}

void IniValueFinder::OpenSection()
{
    state = LineState::Skip;
    if (inSection) {
        // The first section of that name has ended.
        done = true;
        return;
    }
    if (!sectionSeen && NameIs(section)) {
        inSection = true;
        sectionSeen = true;
        layout.sectionFound = true;
        // The header line counts as part of the section, so sectionEnd is set even when no key
        // follows.
        lineInSection = true;
    }
}

void IniValueFinder::EndKey()
{
    state = LineState::Skip;
    if (!inSection)
        return;
    // Set for unwanted keys too, so that sectionEnd moves past their lines as well.
    lineInSection = true;
    for (valueKey = 0; valueKey < keys.size(); ++valueKey) {
        // A key already found is passed over, which keeps the first of repeated lines; an empty
        // value also counts as found.
        if (!found[valueKey] && NameIs(keys[valueKey])) {
            value.Clear();
            layout.valueStarts[valueKey] = offset + 1;
            state = LineState::Value;
            return;
        }
    }
}

void IniValueFinder::EndValue()
{
    found[valueKey] = value.text;
    done = ++foundCount == keys.size() && !wholeSection;
}

bool IniValueFinder::NameIs(std::string_view wanted) const
{
    // A cut name could otherwise equal a wanted name that matches just its first 256 characters.
    if (name.cut || name.text.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (AsciiLower(name.text[i]) != AsciiLower(wanted[i]))
            return false;
    }
    return true;
}

std::vector<IniValueFinder::Values> ReadPrivateProfileSections(const std::string &path,
                                                               std::vector<SectionKeys> wanted,
                                                               std::string *problem)
{
    std::vector<IniValueFinder> finders;
    finders.reserve(wanted.size());
    for (SectionKeys &section : wanted)
        finders.emplace_back(section.section, std::move(section.keys));
    // Only a small regular file is read: a FIFO swapped in after the run
    // checked the path must not hold the run, nor a device or a file of /proc
    // feed it without end.
    const SmallFile file = ReadSmallFile(path);
    if (file.ok) {
        for (IniValueFinder &finder : finders)
            finder.Feed(file.bytes);
    } else if (problem != nullptr) {
        *problem = file.problem;
    }
    std::vector<IniValueFinder::Values> values;
    values.reserve(finders.size());
    // When the file could not be read nothing was fed, and Finish returns an empty optional for
    // each key.
    for (IniValueFinder &finder : finders)
        values.push_back(finder.Finish());
    return values;
}

IniValueFinder::Values ReadPrivateProfileValues(const std::string &path, std::string_view section,
                                                std::vector<std::string> keys)
{
    return std::move(
        ReadPrivateProfileSections(path, {{std::string(section), std::move(keys)}}).front());
}
