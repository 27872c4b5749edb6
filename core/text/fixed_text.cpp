#include "text/fixed_text.h"

#include "text/digit_bytes.h"
#include "text/number_conversions.h"

#include <cstdint>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr int kMantissaBits = 52;
constexpr int kExponentBias = 1075; // the exponent of the mantissa's lowest bit
constexpr std::uint64_t kPow5To10 = 9765625;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kPow10To8 = 100000000;
constexpr std::uint64_t kPow10To10 = 10000000000;
// The exact path of any value covers integer parts of up to nine digits.
constexpr std::uint64_t kExactLimit = 10000000000000000000u; // 10^19

// A magnitude (the bits of a double without its sign) times 10^10, rounded to
// a whole number, ties to even, computed exactly: it is mantissa * 2^exponent,
// so times 10^10 it is mantissa * 5^10 * 2^(exponent + 10), a product of at
// most 77 bits shifted right. Returns false when the result reaches 10^19 or
// the magnitude is not finite.
bool ScaledMagnitude(std::uint64_t bits, std::uint64_t &scaled)
{
    const auto biasedExponent = static_cast<int>(bits >> kMantissaBits);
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

char *WriteExact(char *out, std::uint64_t scaled, char decimalPoint)
{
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

// The text of a magnitude (a double without its sign bit): exactly, with
// integer parts of up to nine digits; beyond them, and for infinities and
// NaN, through the exact conversions (number_conversions.h).
__attribute__((noinline)) char *WriteAnyValue(char *out, std::uint64_t magnitude, char decimalPoint)
{
    std::uint64_t scaled;
    if (ScaledMagnitude(magnitude, scaled))
        return WriteExact(out, scaled, decimalPoint);
    double value;
    std::memcpy(&value, &magnitude, sizeof value);
    return WriteWithExactNumbers(out, value, decimalPoint);
}

// "00" to "99".
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324"
                               "25262728293031323334353637383940414243444546474849"
                               "50515253545556575859606162636465666768697071727374"
                               "75767778798081828384858687888990919293949596979899";

} // namespace

// The magnitudes a profile's samples take, from 2^-11 to 10^8, have a
// fraction of at most 64 bits: moved to the top of a 64-bit word it is a 0.64
// fixed-point number, exact. Times 100 its whole part is the first two
// decimals; the rest times 10^8 gives the last eight, whose remainder below
// 2^64 rounds them. Then the integer part's digits and the last eight are
// found together. Everything else, and the rare last eight that round up to
// 10^8, takes the slower exact path.
char *WriteFixed10(char *out, double value, char decimalPoint)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Without a branch: the signs of a column of numbers change at random.
    *out = '-';
    out += bits >> 63;
    bits &= ~kSignBit;
    const int fractionBits = kExponentBias - static_cast<int>(bits >> kMantissaBits);
    if (fractionBits < 1 || fractionBits > 64)
        return WriteAnyValue(out, bits, decimalPoint);
    constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << kMantissaBits;
    const std::uint64_t mantissa = (bits & (kImplicitBit - 1)) | kImplicitBit;
    // Shifted in two steps: a shift by 64 is undefined.
    const std::uint64_t integer = (mantissa >> 1) >> (fractionBits - 1);
    const Uint128 hundredths = Uint128{mantissa << (64 - fractionBits)} * 100;
    const auto firstTwo = static_cast<std::size_t>(hundredths >> 64);
    const Uint128 rest = Uint128{static_cast<std::uint64_t>(hundredths)} * kPow10To8;
    auto lastEight = static_cast<std::uint64_t>(rest >> 64);
    // Adding just under half a unit, plus one when the last digit is odd,
    // carries out of the remainder exactly when it rounds up (ties to even).
    std::uint64_t remainder;
    lastEight += __builtin_add_overflow(static_cast<std::uint64_t>(rest),
                                        kHalf - 1 + (lastEight & 1), &remainder);
    if (integer >= kPow10To8 || lastEight == kPow10To8)
        return WriteAnyValue(out, bits, decimalPoint);
    const DigitWords digits =
        DigitBytes8x2(static_cast<std::uint32_t>(integer), static_cast<std::uint32_t>(lastEight));
    // The lowest non-zero byte is the first significant digit; a zero keeps
    // its last digit.
    const int leadingZeroBits = __builtin_ctzll(digits.first | (std::uint64_t{1} << 56)) & ~7;
    StoreBytes8(out, (digits.first >> leadingZeroBits) | kAsciiZeros);
    out += 8;
    out -= leadingZeroBits / 8;
    out[0] = decimalPoint;
    std::memcpy(out + 1, kDigitPairs + 2 * firstTwo, 2);
    StoreBytes8(out + 3, digits.second | kAsciiZeros);
    return out + 11;
}
