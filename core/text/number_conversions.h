#pragma once

#include <charconv>
#include <string_view>

// The exact conversions between doubles and decimal text that the number texts
// are built on, in two implementations that write the same bytes and read the
// same values:
// - charconv_numbers: the C++ library's <charconv>, where it has them for
//   doubles (__cpp_lib_to_chars);
// - portable_numbers: fmt and fast_float, for C++ libraries without them
//   (libc++ 14 of the browser build).
// exact_numbers names the one the program uses: the portable one where there is
// no other or where the build asks for it (J6_PORTABLE_NUMBERS), so that the
// browser's numbers can be tested natively.
//
// Each Write function writes its text at first, never past last, and returns
// the text's end; 400 characters hold every text of at most ten decimals.
// Values that are not finite are written "inf", "-inf", "nan" and "-nan".
// ReadDecimal reads span, which holds digits with an optional "." and fraction
// and an optional exponent ("e" or "E", an optional sign, digits) and nothing
// else, correctly rounded. It returns false when the number lies beyond the
// double range or is not zero but rounds to zero, leaving value undefined.

#if defined(__cpp_lib_to_chars)
namespace charconv_numbers {
char *WriteFixed(char *first, char *last, double value, int decimals); // printf "%.*f"
char *WriteGeneral(char *first, char *last, double value);             // printf "%g"
char *WriteShortestFixed(char *first, char *last, double value);       // fewest digits, no exponent
char *WriteShortest(char *first, char *last, double value); // fixed or exponent, the shorter
bool ReadDecimal(std::string_view span, double &value);
} // namespace charconv_numbers
#endif

namespace portable_numbers {
char *WriteFixed(char *first, char *last, double value, int decimals);
char *WriteGeneral(char *first, char *last, double value);
char *WriteShortestFixed(char *first, char *last, double value);
char *WriteShortest(char *first, char *last, double value);
bool ReadDecimal(std::string_view span, double &value);
} // namespace portable_numbers

#if defined(J6_PORTABLE_NUMBERS) || !defined(__cpp_lib_to_chars)
namespace exact_numbers = portable_numbers;
#else
namespace exact_numbers = charconv_numbers;
#endif
