// The decimal conversion of file values and table cells on arbitrary text. On
// texts made only of digits, points, exponents, signs and blanks it must agree
// with the C library's conversion in the "C" locale, which reads the same
// grammar there, also on whether it reads the text whole. A cell shows what it reads, and reads what it shows: a value
// that is not finite comes back as itself, any text as the decimal conversion
// reads it unless it is one of the cells' own texts for such values.

#include "tables/cell_numbers.h"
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
    const double cell = ParseCellNumber(text);
    const bool cellsOwnText = text == "inf" || text == "-inf" || text == "nan" || text == "-nan";
    if (!SameDouble(cell, value) && !cellsOwnText)
        std::abort();
    if (!std::isfinite(value) && !SameDouble(ParseCellNumber(RealNumberText(value)), value))
        std::abort();
    if (OnlyDecimalCharacters(text)) {
        const long expected = std::strtol(text.c_str(), nullptr, 10);
        const long clamped =
            expected > INT32_MAX ? INT32_MAX : (expected < INT32_MIN ? INT32_MIN : expected);
        if (ParseInteger(text) != clamped)
            std::abort();
        // Wholly a number: the C library's conversion took something, and all.
        const char *begin = text.c_str();
        char *decimalEnd = nullptr;
        char *integerEnd = nullptr;
        std::strtod(begin, &decimalEnd);
        std::strtol(begin, &integerEnd, 10);
        const auto whole = [&](const char *end) {
            return end != begin && end == begin + text.size();
        };
        if (IsWholeDecimal(text) != whole(decimalEnd) || IsWholeInteger(text) != whole(integerEnd))
            std::abort();
    }
    return 0;
}
