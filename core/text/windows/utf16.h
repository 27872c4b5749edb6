#pragma once

#include <string>
#include <string_view>

// Windows names files and passes arguments in UTF-16; the core keeps names
// in UTF-8. Unpaired surrogates and malformed UTF-8 become U+FFFD: such a
// name cannot be carried across, and the file it would name is not found.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
