#pragma once

#include <cstddef>

// printf "%.10f" in the "C" locale, byte for byte, at the speed the CSV export
// needs for its tens of thousands of numbers: correctly rounded, exact ties to
// even, "-" for every negative sign (also "-0.0000000000"), "inf", "-inf",
// "nan" and "-nan" for the values that are not finite.

// Room WriteFixed10 needs at out: the longest text (a sign, 309 integer digits,
// the point and ten decimals) and a few bytes it may overwrite beyond the text.
constexpr std::size_t kFixed10Capacity = 336;

// Writes the text of value with decimalPoint in place of "." at out and
// returns the end of the text. out must have room for kFixed10Capacity chars.
char *WriteFixed10(char *out, double value, char decimalPoint = '.');
