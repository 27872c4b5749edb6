// The export's ten-decimal texts on any double: they must be printf's and the
// standard library's bytes. Each eight bytes of input give a double as it is
// and one in the range of the profile's numbers, where the exact integer path
// works: the low 53 bits as a whole number, scaled by a power of two that one
// byte chooses.

#include "text/fixed_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void CheckLikePrintf(double value)
{
    char text[kFixed10Capacity];
    const char *end = WriteFixed10(text, value);
    const auto length = static_cast<std::size_t>(end - text);
    char printf[kFixed10Capacity];
    const int printed = std::snprintf(printf, sizeof printf, "%.10f", value);
    if (printed < 0 || static_cast<std::size_t>(printed) != length ||
        std::memcmp(text, printf, length) != 0)
        std::abort();
    char toChars[kFixed10Capacity];
    const char *toCharsEnd =
        std::to_chars(toChars, toChars + sizeof toChars, value, std::chars_format::fixed, 10).ptr;
    if (static_cast<std::size_t>(toCharsEnd - toChars) != length ||
        std::memcmp(text, toChars, length) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (std::size_t offset = 0; offset + 8 <= size; offset += 8) {
        std::uint64_t bits;
        std::memcpy(&bits, data + offset, sizeof bits);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        CheckLikePrintf(value);
        const auto mantissa = static_cast<double>(bits & ((std::uint64_t{1} << 53) - 1));
        const int exponent = static_cast<int>(bits >> 56) % 128 - 100; // 2^-100 to 2^27
        CheckLikePrintf(std::ldexp((bits >> 55) & 1 ? -mantissa : mantissa, exponent));
    }
    return 0;
}
