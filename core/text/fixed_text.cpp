#include "text/fixed_text.h"

#include "text/number_conversions.h"

#include <cstdint>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr int kMantissaBits = 52;
constexpr int kExponentBias = 1075; // the exponent of the mantissa's lowest bit
constexpr std::uint64_t kPow5To10 = 9765625;
constexpr std::uint64_t kPow10To8 = 100000000;
constexpr std::uint64_t kPow10To10 = 10000000000;
// The exact path covers integer parts of up to nine digits.
constexpr std::uint64_t kExactLimit = 10000000000000000000u; // 10^19

// value * 10^10 rounded to a whole number, ties to even, computed exactly:
// value is mantissa * 2^exponent, so value * 10^10 is mantissa * 5^10 *
// 2^(exponent + 10), a product of at most 77 bits shifted right. Returns false
// when the result reaches 10^19 or value is not finite.
bool ScaledMagnitude(std::uint64_t bits, std::uint64_t &scaled)
{
    const auto biasedExponent = static_cast<int>((bits >> kMantissaBits) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
    int exponent = 1 - kExponentBias; // subnormal numbers
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << kMantissaBits;
        exponent = biasedExponent - kExponentBias;
    }
    // Without a right shift the number is at least 2^52 * 2^-10.
    const int shift = -(exponent + 10);
    if (shift <= 0)
        return false;
    // Beyond 77 bits of shift the product is below half a unit.
    constexpr int kProductBits = 77;
    if (shift > kProductBits) {
        scaled = 0;
        return true;
    }
    // Adding half a unit less one, plus one when the truncated result is odd,
    // rounds to nearest with exact ties to even.
    const Uint128 product = Uint128{mantissa} * kPow5To10;
    const Uint128 oddBit = (product >> shift) & 1;
    const Uint128 rounded = (product + ((Uint128{1} << (shift - 1)) - 1) + oddBit) >> shift;
    if (rounded >= kExactLimit)
        return false;
    scaled = static_cast<std::uint64_t>(rounded);
    return true;
}

// The eight decimal digits of value < 10^8 as byte values 0 to 9, the first
// digit in the lowest byte: split into halves, quarters and single digits in
// parallel lanes of one 64-bit word.
inline std::uint64_t DigitBytes8(std::uint32_t value)
{
    const std::uint64_t high4 = value / 10000;
    std::uint64_t lanes = high4 | (std::uint64_t{value - high4 * 10000} << 32);
    // n * 10486 >> 20 is n / 100 for every n < 10000.
    const std::uint64_t high2 = ((lanes * 10486) >> 20) & 0x0000007F0000007F;
    lanes = high2 | ((lanes - high2 * 100) << 16);
    // n * 103 >> 10 is n / 10 for every n < 100.
    const std::uint64_t high1 = ((lanes * 103) >> 10) & 0x000F000F000F000F;
    return high1 | ((lanes - high1 * 10) << 8);
}

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030;

// Stores the eight bytes of word at out, the lowest byte first.
inline void StoreBytes8(char *out, std::uint64_t word)
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    std::memcpy(out, &word, sizeof word);
}

// The digits of value < 10^9 without leading zeros ("0" for zero). Writes
// eight bytes at out whatever the length.
char *WriteInteger(char *out, std::uint32_t value)
{
    if (value >= kPow10To8) {
        const std::uint32_t first = value / kPow10To8;
        *out++ = static_cast<char>('0' + first);
        StoreBytes8(out, DigitBytes8(value - first * static_cast<std::uint32_t>(kPow10To8)) |
                             kAsciiZeros);
        return out + 8;
    }
    const std::uint64_t digits = DigitBytes8(value);
    // The lowest non-zero byte is the first significant digit.
    // A zero keeps its last digit.
    const int leadingZeros = __builtin_ctzll(digits | (std::uint64_t{1} << 56)) / 8;
    StoreBytes8(out, (digits >> (8 * leadingZeros)) | kAsciiZeros);
    return out + 8 - leadingZeros;
}

char *WriteExact(char *out, bool negative, std::uint64_t scaled, char decimalPoint)
{
    // Without a branch: the signs of a column of numbers change at random.
    *out = '-';
    out += negative;
    const auto integer = static_cast<std::uint32_t>(scaled / kPow10To10);
    const std::uint64_t fraction = scaled - integer * kPow10To10;
    out = WriteInteger(out, integer);
    *out++ = decimalPoint;
    const auto firstTwo = static_cast<std::uint32_t>(fraction / kPow10To8);
    out[0] = static_cast<char>('0' + firstTwo / 10);
    out[1] = static_cast<char>('0' + firstTwo % 10);
    StoreBytes8(out + 2, DigitBytes8(static_cast<std::uint32_t>(fraction - firstTwo * kPow10To8)) |
                             kAsciiZeros);
    return out + 10;
}

char *WriteWithExactNumbers(char *out, double value, char decimalPoint)
{
    char *end = exact_numbers::WriteFixed(out, out + kFixed10Capacity, value, 10);
    if (char *point =
            static_cast<char *>(std::memchr(out, '.', static_cast<std::size_t>(end - out))))
        *point = decimalPoint;
    return end;
}

} // namespace

char *WriteFixed10(char *out, double value, char decimalPoint)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::uint64_t scaled;
    if (ScaledMagnitude(bits, scaled))
        return WriteExact(out, (bits >> 63) != 0, scaled, decimalPoint);
    return WriteWithExactNumbers(out, value, decimalPoint);
}
