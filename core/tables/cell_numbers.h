#pragma once

#include <string>
#include <string_view>

// Number texts of the table's value cells and their reading. A value that is
// not a finite number shows as C printf writes it ("inf", "-inf", "nan") and
// reads back as that value, so that a calculation run on the table refuses it
// for what it is instead of taking it for 0.

// "%f" of the value: six decimals.
std::string RealNumberText(double value);

// "%d" of the value truncated toward zero: 12.7 gives "12", -12.7 "-12".
// Finite values beyond the 32-bit range saturate at its limits.
std::string WholeNumberText(double value);

// "%d" of the value rounded half up: the whole part plus 1 when the fractional
// part is 0.5 or more. A negative value's fractional part is negative, so it
// gives its whole part: 12.5 gives "13", -12.5 "-12".
std::string RoundedNumberText(double value);

// The number a cell's text holds: the decimal conversion of ParseDecimal,
// except that the texts above for values that are not finite give those values.
double ParseCellNumber(std::string_view text);

// A cell's text as a view shows it: a number too long to take in at a glance
// ("%f" of 1e308 has 309 digits) in "%g" form, "1e+308"; any other text as
// it is. The cell keeps its own text: the export and copies write that.
std::string ShownCellText(const std::string &text);
