#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the UTF-8 sequence at the start of text into code and returns its
// length; 0 when it is malformed (cut short, a stray continuation byte, an
// overlong form, a surrogate or beyond U+10FFFF) or text is empty.
std::size_t DecodeUtf8(std::string_view text, char32_t &code);

// Whether every byte of text belongs to a well-formed UTF-8 sequence.
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 sequence of a code point (U+10FFFF at most).
void AppendUtf8(std::string &out, char32_t code);

// The characters of UTF-8 text for which keep is true, each once, in the
// order they come; a byte that opens no well-formed sequence counts as U+FFFD.
template <typename Keep> std::u32string DistinctCharacters(std::string_view text, Keep keep)
{
    std::u32string found;
    while (!text.empty()) {
        char32_t code = 0;
        std::size_t length = DecodeUtf8(text, code);
        if (length == 0) {
            code = 0xFFFD;
            length = 1;
        }
        if (keep(code) && found.find(code) == std::u32string::npos)
            found += code;
        text.remove_prefix(length);
    }
    return found;
}
