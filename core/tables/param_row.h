#pragma once

#include <string>

// The description of one row of the parameter table: label, value and unit.
struct ParamRow {
    static constexpr int RowInteger = 2; // whole number, digits only
    static constexpr int RowReal = 4;    // real number, shown with six decimals
    static constexpr int RowCheck = 5;   // check box
    static constexpr int RowText = 20;   // free text

    int row = 0; // set by AppendRow: the row it appended
    int kind = RowText;
    std::string texts[5];  // [0] the label, [2] the unit; the others unused
    int intValue = 0;      // value of a RowCheck row
    double realValue = 0;  // value of a RowInteger or RowReal row
    std::string textValue; // value of a RowText row
};
