#include "text/number_conversions.h"

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace portable_numbers {

namespace {

char *WriteBounded(char *first, char *last, std::string_view text)
{
    const auto size = std::min<std::size_t>(text.size(), static_cast<std::size_t>(last - first));
    return std::copy_n(text.data(), size, first);
}

// The shortest digits that read back as a finite value, without leading or
// trailing zeros, and the place of the decimal point: value is 0.digits times
// 10^point. Zero has no digits.
struct ShortestDigits {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// fmt's shortest text ("1.5e-07", "0.001", "1234567890123456", "1e+16")
// carries the digits; only its layout differs from <charconv>'s.
ShortestDigits FindShortestDigits(double value)
{
    const std::string text = fmt::format("{}", value);
    ShortestDigits shortest;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        shortest.negative = true;
        ++pos;
    }
    int integerDigits = 0;
    bool inFraction = false;
    for (; pos < text.size() && text[pos] != 'e'; ++pos) {
        if (text[pos] == '.') {
            inFraction = true;
            continue;
        }
        if (shortest.digits.empty() && text[pos] == '0') {
            if (inFraction)
                --integerDigits;
            continue;
        }
        shortest.digits += text[pos];
        if (!inFraction)
            ++integerDigits;
    }
    const int exponent = pos < text.size() ? std::stoi(text.substr(pos + 1)) : 0;
    shortest.digits.erase(shortest.digits.find_last_not_of('0') + 1);
    shortest.point = integerDigits + exponent;
    return shortest;
}

// A whole number whose shortest digits end before the point is written with
// all its digits, as printf "%.0f" writes it (<charconv> does the same):
// 1e23 is 99999999999999991611392, not 100000000000000000000000.
std::string FixedLayout(double value, const ShortestDigits &shortest)
{
    std::string text = shortest.negative ? "-" : "";
    const auto count = static_cast<int>(shortest.digits.size());
    if (count == 0)
        return text + "0";
    if (shortest.point <= 0)
        return text + "0." + std::string(static_cast<std::size_t>(-shortest.point), '0') +
               shortest.digits;
    if (shortest.point > count)
        return fmt::format("{:.0f}", value);
    if (shortest.point == count)
        return text + shortest.digits;
    return text + shortest.digits.substr(0, static_cast<std::size_t>(shortest.point)) + "." +
           shortest.digits.substr(static_cast<std::size_t>(shortest.point));
}

std::string ExponentLayout(const ShortestDigits &shortest)
{
    std::string text = shortest.negative ? "-" : "";
    if (shortest.digits.empty())
        return text + "0e+00";
    text += shortest.digits[0];
    if (shortest.digits.size() > 1)
        text += "." + shortest.digits.substr(1);
    return text + fmt::format("e{:+03}", shortest.point - 1);
}

} // namespace

char *WriteFixed(char *first, char *last, double value, int decimals)
{
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{:.{}f}", value,
                            decimals)
        .out;
}

char *WriteGeneral(char *first, char *last, double value)
{
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{:g}", value).out;
}

char *WriteShortestFixed(char *first, char *last, double value)
{
    if (!std::isfinite(value))
        return WriteGeneral(first, last, value);
    return WriteBounded(first, last, FixedLayout(value, FindShortestDigits(value)));
}

char *WriteShortest(char *first, char *last, double value)
{
    if (!std::isfinite(value))
        return WriteGeneral(first, last, value);
    const ShortestDigits shortest = FindShortestDigits(value);
    const std::string fixed = FixedLayout(value, shortest);
    const std::string exponent = ExponentLayout(shortest);
    // The exponent form only when it is strictly shorter.
    return WriteBounded(first, last, exponent.size() < fixed.size() ? exponent : fixed);
}

bool ReadDecimal(std::string_view span, double &value)
{
    fast_float::from_chars(span.data(), span.data() + span.size(), value);
    if (std::isinf(value))
        return false;
    // A number that is not zero but lies below the smallest magnitude.
    const std::string_view mantissa = span.substr(0, span.find_first_of("eE"));
    return value != 0 || mantissa.find_first_of("123456789") == std::string_view::npos;
}

} // namespace portable_numbers
