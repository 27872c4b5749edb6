// The portable number conversions (fmt, fast_float) of the browser build
// against the C++ library's <charconv>: every text written must be the same
// bytes, every decimal number read the same bits, or the fuzzer stops.
//
// Input: eight bytes of a double and one of a decimal count for the texts;
// the rest builds a decimal number to read: a byte for the place of the point,
// two for the exponent, then one digit per byte.

#include "text/number_conversions.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kTextCapacity = 400;
constexpr std::size_t kDoubleBytes = 8;

template <typename Write, typename... Arguments>
std::string Written(Write write, Arguments... arguments)
{
    char text[kTextCapacity];
    return std::string(text, write(text, text + sizeof text, arguments...));
}

void CompareTexts(double value, int decimals)
{
    if (Written(portable_numbers::WriteFixed, value, decimals) !=
            Written(charconv_numbers::WriteFixed, value, decimals) ||
        Written(portable_numbers::WriteGeneral, value) !=
            Written(charconv_numbers::WriteGeneral, value) ||
        Written(portable_numbers::WriteShortestFixed, value) !=
            Written(charconv_numbers::WriteShortestFixed, value) ||
        Written(portable_numbers::WriteShortest, value) !=
            Written(charconv_numbers::WriteShortest, value))
        std::abort();
}

std::string DecimalSpan(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return "0";
    std::string digits;
    for (std::size_t i = 3; i < size; ++i)
        digits += static_cast<char>('0' + data[i] % 10);
    if (digits.empty())
        digits = "0";
    const std::size_t point = data[0] % (digits.size() + 1);
    if (point < digits.size())
        digits.insert(point, ".");
    const auto exponent = static_cast<std::int16_t>(data[1] | data[2] << 8);
    return digits + "e" + std::to_string(exponent);
}

void CompareReading(const std::string &span)
{
    double portable = 0;
    double charconv = 0;
    const bool portableInRange = portable_numbers::ReadDecimal(span, portable);
    const bool charconvInRange = charconv_numbers::ReadDecimal(span, charconv);
    if (portableInRange != charconvInRange ||
        (portableInRange && std::memcmp(&portable, &charconv, sizeof portable) != 0))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < kDoubleBytes + 1)
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    CompareTexts(value, data[kDoubleBytes] % 18);
    CompareReading(DecimalSpan(data + kDoubleBytes + 1, size - kDoubleBytes - 1));
    return 0;
}
