#pragma once

#include <string>

// Number texts of the table's whole-number cells. Values beyond the 32-bit
// range saturate at its limits; a value that is not a number gives 0.

// "%d" of the value truncated toward zero: 12.7 gives "12", -12.7 "-12".
std::string WholeNumberText(double value);

// "%d" of the value rounded half up: the whole part plus 1 when the fractional
// part is 0.5 or more. A negative value's fractional part is negative, so it
// gives its whole part: 12.5 gives "13", -12.5 "-12".
std::string RoundedNumberText(double value);
