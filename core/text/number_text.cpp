#include "text/number_text.h"

#include "text/fixed_text.h"
#include "text/number_conversions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// "%.10f" of the largest double has 309 digits before the point.
constexpr std::size_t kNumberBufferSize = 400;

// Longer fixed texts of a round-trip number are written in exponent form: they
// are mostly zeros, and a file value is cut after 254 characters.
constexpr std::ptrdiff_t kLongestFixedRoundTrip = 24;

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpace(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    return pos;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// A decimal number without its sign: digits, an optional fraction and an
// optional exponent. mantissaDigits is 0 when there is no number.
struct DecimalSpan {
    std::size_t begin = 0;
    std::size_t integerEnd = 0;
    std::size_t mantissaEnd = 0;
    std::size_t end = 0;
    std::size_t mantissaDigits = 0;
    long long exponent = 0; // saturated far beyond the double range
};

long long ReadExponent(std::string_view digits)
{
    constexpr long long kSaturation = 1000000000;
    long long value = 0;
    for (char c : digits)
        value = value < kSaturation ? value * 10 + (c - '0') : kSaturation;
    return value;
}

DecimalSpan ScanDecimal(std::string_view text, std::size_t pos)
{
    DecimalSpan span;
    span.begin = pos;
    span.integerEnd = SkipDigits(text, pos);
    span.mantissaEnd = span.integerEnd;
    span.mantissaDigits = span.integerEnd - pos;
    if (span.integerEnd < text.size() && text[span.integerEnd] == '.') {
        span.mantissaEnd = SkipDigits(text, span.integerEnd + 1);
        span.mantissaDigits += span.mantissaEnd - span.integerEnd - 1;
    }
    span.end = span.mantissaEnd;
    if (span.mantissaDigits == 0)
        return span;
    std::size_t exponent = span.mantissaEnd + 1;
    if (span.mantissaEnd < text.size() && (text[span.mantissaEnd] | 0x20) == 'e') {
        const bool hasSign =
            exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-');
        const bool negative = hasSign && text[exponent] == '-';
        if (hasSign)
            ++exponent;
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent) {
            const long long value = ReadExponent(text.substr(exponent, exponentEnd - exponent));
            span.exponent = negative ? -value : value;
            span.end = exponentEnd;
        }
    }
    return span;
}

// The exact conversion reports a result outside the double range without a
// value, while the C conversion gives infinity for too large and zero for too
// small numbers. The decimal position of the first significant digit tells
// which it is.
double OutOfRangeValue(std::string_view text, const DecimalSpan &span)
{
    long long magnitude = span.exponent;
    const std::string_view integer = text.substr(span.begin, span.integerEnd - span.begin);
    const std::size_t firstInteger = integer.find_first_not_of('0');
    if (firstInteger != std::string_view::npos) {
        magnitude += static_cast<long long>(integer.size() - firstInteger);
    } else if (span.mantissaEnd > span.integerEnd) {
        const std::string_view fraction =
            text.substr(span.integerEnd + 1, span.mantissaEnd - span.integerEnd - 1);
        magnitude -=
            static_cast<long long>(std::min(fraction.find_first_not_of('0'), fraction.size()));
    }
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}


} // namespace

std::string FormatFixed(double value, int decimals)
{
    char buffer[kNumberBufferSize];
    static_assert(sizeof buffer >= kFixed10Capacity);
    if (decimals == 10)
        return std::string(buffer, WriteFixed10(buffer, value));
    return std::string(buffer, exact_numbers::WriteFixed(buffer, buffer + sizeof buffer, value,
                                                         decimals));
}

std::string FormatGeneral(double value)
{
    char buffer[kNumberBufferSize];
    return std::string(buffer, exact_numbers::WriteGeneral(buffer, buffer + sizeof buffer, value));
}

std::string FormatRoundTrip(double value)
{
    if (std::isnan(value))
        return "0";
    if (std::isinf(value))
        return value > 0 ? "1e999" : "-1e999";
    char buffer[kNumberBufferSize];
    char *fixed = exact_numbers::WriteShortestFixed(buffer, buffer + sizeof buffer, value);
    if (fixed - buffer <= kLongestFixedRoundTrip)
        return std::string(buffer, fixed);
    return std::string(buffer, exact_numbers::WriteShortest(buffer, buffer + sizeof buffer, value));
}

std::string FormatInt(int value)
{
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

double ParseDecimal(std::string_view text)
{
    std::size_t pos = SkipSpace(text);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const DecimalSpan span = ScanDecimal(text, pos);
    if (span.mantissaDigits == 0)
        return 0.0;
    double value = 0.0;
    if (!exact_numbers::ReadDecimal(text.substr(span.begin, span.end - span.begin), value))
        value = OutOfRangeValue(text, span);
    return negative ? -value : value;
}

int ParseInteger(std::string_view text)
{
    std::size_t pos = SkipSpace(text);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // One past the 32-bit range is enough to know that the value saturates.
    constexpr std::int64_t kBeyondRange = std::int64_t{INT_MAX} + 2;
    std::int64_t magnitude = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
        magnitude = std::min(magnitude * 10 + (text[pos] - '0'), kBeyondRange);
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

namespace {

// Where a number starts in text: after leading white space and a sign.
std::size_t NumberStart(std::string_view text)
{
    std::size_t pos = SkipSpace(text);
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    return pos;
}

} // namespace

std::size_t DecimalNumberLength(std::string_view text)
{
    const DecimalSpan span = ScanDecimal(text, NumberStart(text));
    return span.mantissaDigits > 0 ? span.end : 0;
}

bool IsWholeDecimal(std::string_view text)
{
    const std::size_t length = DecimalNumberLength(text);
    return length > 0 && length == text.size();
}

bool IsWholeInteger(std::string_view text)
{
    const std::size_t start = NumberStart(text);
    return start < text.size() && SkipDigits(text, start) == text.size();
}
