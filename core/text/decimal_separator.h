#pragma once

#include <optional>
#include <string_view>

// The characters an export may write as its decimal separator. Each keeps
// every number one field of the semicolon-separated file and one number a
// reader can split apart from the signs, digits and exponents around it:
// "." (point), "," (comma) and U+00B7 (middle dot, the code page's byte B7).
// Everything else is refused: the field and line separators, quotes, blanks,
// control bytes, digits, signs, "e" and "E", and any character the code page
// cannot hold.

// The allowed separators as a message names them (ASCII).
extern const char *const AllowedDecimalSeparators; // "\".\", \",\" or U+00B7 (middle dot)"

// The code-page byte of the separator codePoint, or nothing when it is not allowed.
std::optional<char> DecimalSeparatorOf(char32_t codePoint);

// The same for a separator given as UTF-8 text, which must be one character.
std::optional<char> DecimalSeparatorOf(std::string_view utf8);
