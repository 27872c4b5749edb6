#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Number texts of the program. Formatting gives exactly the bytes of C printf in
// the "C" locale, whatever locale the process runs in; parsing reads "." as the
// decimal point whatever the locale, as the parameter file and the table cells
// are written.

// printf "%.<decimals>f", e.g. FormatFixed(2.5, 2) == "2.50". Ten decimals,
// the export's numbers, take WriteFixed10's fast path.
std::string FormatFixed(double value, int decimals);

// printf "%g": six significant digits, fixed or exponential.
std::string FormatGeneral(double value);

// printf "%d".
std::string FormatInt(int value);

// The shortest text that ParseDecimal reads back as exactly value, for files the
// program reads again: fixed notation ("0.1", "40000") unless that would be long
// ("1e-300"). An infinity gives a number beyond the double range ("1e999"),
// which reads back as that infinity; NaN, which no text gives, gives "0".
std::string FormatRoundTrip(double value);

// Decimal floating-point conversion of the start of text: leading white space
// is skipped, then an optional sign, digits with "." as decimal point and an
// optional exponent make the number; conversion stops at the first character
// that does not fit ("2,5" gives 2). No number gives 0. A number beyond the
// double range gives a signed infinity, one below it a signed zero. There are
// no "inf", "nan" or hexadecimal numbers.
double ParseDecimal(std::string_view text);

// Decimal integer conversion of the start of text: leading white space, an
// optional sign and the digits up to the first other character ("1.9" gives 1).
// No digits give 0; values beyond the 32-bit range saturate at its limits.
int ParseInteger(std::string_view text);

// Whether ParseDecimal, or ParseInteger, reads all of text as its number:
// leading white space, then a number and nothing after it. "2,5", "fast",
// "1e", "" and, for an integer, "1.9" are not wholly numbers.
bool IsWholeDecimal(std::string_view text);
// How much of the start of text ParseDecimal reads as its number, leading
// white space and sign included; 0 when it finds none.
std::size_t DecimalNumberLength(std::string_view text);
bool IsWholeInteger(std::string_view text);
