#pragma once

#include <cstddef>
#include <string_view>

// Decodes the UTF-8 sequence at the start of text into code and returns its
// length; 0 when it is malformed (cut short, a stray continuation byte, an
// overlong form, a surrogate or beyond U+10FFFF) or text is empty.
std::size_t DecodeUtf8(std::string_view text, char32_t &code);

// Whether every byte of text belongs to a well-formed UTF-8 sequence.
bool IsValidUtf8(std::string_view text);
