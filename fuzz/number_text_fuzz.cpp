// The decimal conversion of file values and table cells on arbitrary text. On
// texts made only of digits, points, exponents, signs and blanks it must agree
// with the C library's conversion in the "C" locale, which reads the same
// grammar there.

#include "text/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool OnlyDecimalCharacters(const std::string &text)
{
    return text.find_first_not_of("0123456789.eE+- \t") == std::string::npos;
}

bool SameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const double value = ParseDecimal(text);
    ParseInteger(text);
    if (std::isnan(value))
        std::abort();
    // strtod needs a terminated text and stops at NUL like the C strings it reads.
    if (OnlyDecimalCharacters(text) && !SameDouble(value, std::strtod(text.c_str(), nullptr)))
        std::abort();
    if (OnlyDecimalCharacters(text)) {
        const long expected = std::strtol(text.c_str(), nullptr, 10);
        const long clamped =
            expected > INT32_MAX ? INT32_MAX : (expected < INT32_MIN ? INT32_MIN : expected);
        if (ParseInteger(text) != clamped)
            std::abort();
    }
    return 0;
}
