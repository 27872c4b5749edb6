/*
 * Maps a separator character to its Windows-1252 byte; the UTF-8 overload decodes one character
 * and hands it to the other.
 */
#include "text/decimal_separator.h"

#include "text/utf8.h"

const char *const AllowedDecimalSeparators = "\".\", \",\" or U+00B7 (middle dot)";

std::optional<char> DecimalSeparatorOf(char32_t codePoint)
{
    switch (codePoint) {
    case U'.': return '.';
    case U',': return ',';
    case U'\u00B7': return '\xB7';
    default: return std::nullopt;
    }
}

std::optional<char> DecimalSeparatorOf(std::string_view utf8)
{
    char32_t codePoint = 0;
    const std::size_t length = DecodeUtf8(utf8, codePoint);
    // Refuses malformed text and anything after the first character: for ".," the length is 1 but
    // the size 2.
    if (length == 0 || length != utf8.size())
        return std::nullopt;
    return DecimalSeparatorOf(codePoint);
}
