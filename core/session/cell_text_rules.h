#pragma once

#include <string>
#include <string_view>

// The rules for texts the user types into the parameter table, in UTF-8 as
// the views hand them over: nothing is read as something else without a word.
// A quantity is the row's label, in the program's code page (Windows-1252);
// the messages are UTF-8.

// What a number cell makes of a committed text.
struct NumberCellReading {
    std::string text;    // what the cell stores (Windows-1252) when it takes the text
    std::string refusal; // why it does not (UTF-8): empty when it does
};

// A cell of a number with decimals takes a text that is wholly a number, with
// the blanks around it left out, or one of the texts the table writes for
// values that are not finite ("inf", "nan"). Where the decimal separator in
// use is ",", a decimal comma reads as the point ("1,5" is stored as "1.5").
// Anything else is refused, naming what was not understood:
// "distance takes numbers only: 'abc' of \"12abc\" not understood".
NumberCellReading ReadNumberCell(std::string_view quantity, std::string_view text,
                                 char decimalSeparator);

// Why a text cell cannot hold text in the parameter file's code page, said as
// the key is refused: "remark takes Windows-1252 characters only: '😀' left
// out", each character the code page lacks once; empty when it can.
std::string CodePageRefusal(std::string_view quantity, std::string_view text);
