#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finds the values of some keys of one section in INI text, in one pass, by
// the rules of the platform's private-profile reader:
// - "[name]" opens a section; a line without the closing "]" opens none;
// - "key=value" lines belong to the section above them; lines without "=",
//   lines before any section and ";" comment lines are ignored;
// - section and key names match without regard to (ASCII) case;
// - blanks and tabs around names and values are trimmed, then a value is cut to
//   MaxValueLength characters; a NUL byte ends a value;
// - the first of repeated sections, and the first of repeated keys, wins;
// - lines end in CR LF, LF or CR; a UTF-8 byte-order mark is skipped.
// The text is fed in chunks of any size, so memory stays bounded whatever the
// length of the file or of its lines.
class IniValueFinder
{
  public:
    static constexpr std::size_t MaxValueLength = 254;

    using Values = std::vector<std::optional<std::string>>;

    // Where the section and the keys found stand in the text, as byte offsets
    // from its start, for an editor that changes values in place.
    struct Layout {
        bool sectionFound = false;
        // Where a key line would follow the section's last key line (or its
        // header line, when it has none): that line's end, before its break.
        std::size_t sectionEnd = 0;
        // Just after the "=" of each key found, in the keys' order.
        std::vector<std::optional<std::size_t>> valueStarts;
    };

    // With wholeSection, reading goes on to the section's end once every key
    // is found, so that Places() knows where the section ends.
    IniValueFinder(std::string_view section, std::vector<std::string> keys,
                   bool wholeSection = false);

    // Feeds the next chunk of the text. Returns false once the outcome is known
    // and no more text is needed.
    bool Feed(std::string_view chunk);

    // Ends the text; returns the value of each key, in the keys' order, where
    // it was found.
    Values Finish();

    // After Finish: where the section and the keys found stand.
    const Layout &Places() const { return layout; }

  private:
    // Text with blanks and tabs trimmed at both ends as it arrives, cut to a
    // limit; trailing blanks wait until a later character shows they are inside.
    struct TrimmedText {
        explicit TrimmedText(std::size_t limit) : limit(limit) {}
        void Clear();
        void Add(char c);

        std::size_t limit;
        std::string text;
        std::string pendingBlanks;
        bool cut = false; // a character beyond the limit was dropped
    };

    enum class LineState { Start, Section, Key, Value, ValueEnd, Skip };

    void Accept(char c);
    void AcceptInLine(char c);
    void EndLine();
    void OpenSection();
    void EndKey();
    void EndValue();
    bool NameIs(std::string_view wanted) const;

    std::string section;
    std::vector<std::string> keys;
    LineState state = LineState::Start;
    TrimmedText name;
    TrimmedText value;
    std::size_t valueKey = 0; // index of the key whose value is being read
    std::size_t foundCount = 0;
    bool inSection = false;
    bool sectionSeen = false;
    bool done = false;
    bool bomChecked = false;
    std::size_t bomMatched = 0;
    bool wholeSection;
    bool lineInSection = false; // the line being read is the section's header or one of its keys
    std::size_t consumed = 0;   // the bytes fed before the current chunk
    std::size_t offset = 0;     // the offset of the byte being read
    Values found;
    Layout layout;
};

// The (distinct) keys wanted of one section.
struct SectionKeys {
    std::string section;
    std::vector<std::string> keys;
};

// Reads the keys of every section from the file at path in one pass
// (ReadSmallFile: one open and, for a parameter file, one read). Returns each
// section's values in the order asked. A key has no value when the file
// cannot be read (then problem, when given, says why, as ReadSmallFile does)
// or its section or key is missing.
std::vector<IniValueFinder::Values> ReadPrivateProfileSections(const std::string &path,
                                                               std::vector<SectionKeys> wanted,
                                                               std::string *problem = nullptr);

// The same for the keys of one section.
IniValueFinder::Values ReadPrivateProfileValues(const std::string &path, std::string_view section,
                                                std::vector<std::string> keys);
