#pragma once

#include <string>
#include <string_view>

// The program keeps its texts (messages, unit texts with "²" and "³", the
// remark) in the single-byte Windows-1252 code page; displays and terminals
// want UTF-8. Bytes that the code page leaves undefined become U+FFFD.
std::string Cp1252ToUtf8(std::string_view text);

// The Unicode code point of one of the code page's bytes; U+FFFD for the
// five bytes it leaves undefined.
char32_t DecodeCp1252(char byte);

// The code page's byte for a Unicode code point; "?" where it has none.
char EncodeCp1252(char32_t codePoint);

// The characters of UTF-8 text that the code page cannot hold, each once, in
// the order they come; a malformed sequence counts as U+FFFD.
std::u32string CharactersOutsideCp1252(std::string_view text);

// UTF-8 text in the code page: one byte per character, "?" for a character
// the code page lacks and for each byte of a malformed sequence.
std::string Utf8ToCp1252(std::string_view text);
