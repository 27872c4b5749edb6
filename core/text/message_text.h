#pragma once

#include <string>
#include <string_view>

// Texts of the messages the front ends write, one line each.

// A file name (or any other name the user gave) as it goes into a one-line
// message: unchanged when it is valid UTF-8 without control characters;
// otherwise quoted as one shell word in the form of
// `ls --quoting-style=shell-escape`, plain runs in '...', the control
// characters and the bytes of malformed UTF-8 in $'...' ('a'$'\n''b'), so that
// no line break or terminal escape reaches the message and pasting the word
// into a shell gives back the name byte for byte.
std::string QuotedName(std::string_view name);

// A message that may run over several lines (some of the engine's do) on one
// line: each line break becomes a blank.
std::string SingleLine(std::string text);

// What a cell left out of the text typed into it, said as the keys are
// refused: "acceleration takes whole numbers only: 'e', '.' left out" for
// quantity "acceleration", takes "whole numbers" and the characters left out
// (in UTF-8, as is quantity); empty when nothing was left out.
std::string LeftOutText(std::string_view quantity, std::string_view takes,
                        const std::u32string &leftOut);
