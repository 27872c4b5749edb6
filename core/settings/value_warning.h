#pragma once

#include <optional>
#include <string>
#include <string_view>

// A value of the parameter file that is not wholly a number. The file's rules
// read it as far as it is one ("2,5" as 2, "fast" or an empty value as 0),
// which is likely not the value meant, so the front ends tell the user.
struct ValueWarning {
    std::string section; // as the program names it: "MODE1"
    std::string key;     // "Way"
    std::string text;    // the value as the file holds it, Windows-1252
    std::string readAs;  // the number it reads as, "2"

    // One line of UTF-8: "[MODE1] Way=2,5 reads as 2 (not wholly a number)";
    // a value with control characters or odd bytes is quoted as a shell word.
    std::string Message() const;
};

// The warning for the value text of key read as a decimal number (or as an
// integer), or nothing when it is wholly one. A missing key (text empty)
// reads its default and warrants none.
std::optional<ValueWarning> NumberWarning(std::string_view section, std::string_view key,
                                          const std::optional<std::string> &text, bool integer);
