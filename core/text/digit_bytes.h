#pragma once

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// Decimal digits of whole numbers below 10^8, eight at a time, without a
// division and without a branch: the number texts of the export are made of
// them. A digit word holds the eight digits of one number (leading zeros
// included) as byte values 0 to 9, the first digit in the lowest byte.

// The digit word of value < 10^8: split into halves, quarters and single
// digits in parallel lanes of one 64-bit word.
inline std::uint64_t DigitBytes8(std::uint32_t value)
{
    // n * 109951163 >> 40 is n / 10^4 for every n < 10^8.
    const std::uint64_t high4 = (std::uint64_t{value} * 109951163) >> 40;
    std::uint64_t lanes = high4 | (std::uint64_t{value - high4 * 10000} << 32);
    // n * 10486 >> 20 is n / 100 for every n < 10^4.
    const std::uint64_t high2 = ((lanes * 10486) >> 20) & 0x0000007F0000007F;
    lanes = high2 | ((lanes - high2 * 100) << 16);
    // n * 103 >> 10 is n / 10 for every n < 100.
    const std::uint64_t high1 = ((lanes * 103) >> 10) & 0x000F000F000F000F;
    return high1 | ((lanes - high1 * 10) << 8);
}

struct DigitWords {
    std::uint64_t first;
    std::uint64_t second;
};

// The digit words of two numbers below 10^8, one after the other.
inline DigitWords DigitBytes8x2Portable(std::uint32_t first, std::uint32_t second)
{
    return {DigitBytes8(first), DigitBytes8(second)};
}

#if defined(__x86_64__)
// The same steps for both numbers at once in the lanes of one SSE2 register
// (which every x86-64 processor has).
inline DigitWords DigitBytes8x2(std::uint32_t first, std::uint32_t second)
{
    // Held in registers: the compiler would otherwise multiply by them with
    // chains of shifts and adds, which take longer than the multiplication.
    __m128i hundred = _mm_set1_epi16(100);
    __m128i ten = _mm_set1_epi16(10);
    __asm__("" : "+x"(hundred), "+x"(ten));
    const __m128i numbers = _mm_set_epi64x(second, first);
    // Halves: 32-bit lanes of four digits each.
    const __m128i high4 = _mm_srli_epi64(_mm_mul_epu32(numbers, _mm_set1_epi32(109951163)), 40);
    const __m128i low4 = _mm_sub_epi32(numbers, _mm_mul_epu32(high4, _mm_set1_epi32(10000)));
    const __m128i fours = _mm_or_si128(high4, _mm_slli_epi64(low4, 32));
    // Quarters: 16-bit lanes of two digits; n * 5243 >> 19 is n / 100 for n < 10^4.
    const __m128i high2 = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi16(5243)), 3);
    const __m128i low2 = _mm_sub_epi16(fours, _mm_mullo_epi16(high2, hundred));
    const __m128i twos = _mm_or_si128(high2, _mm_slli_epi32(low2, 16));
    // Digits: n * 6554 >> 16 is n / 10 for n < 100.
    const __m128i high1 = _mm_mulhi_epu16(twos, _mm_set1_epi16(6554));
    const __m128i low1 = _mm_sub_epi16(twos, _mm_mullo_epi16(high1, ten));
    const __m128i ones = _mm_or_si128(high1, _mm_slli_epi16(low1, 8));
    return {static_cast<std::uint64_t>(_mm_cvtsi128_si64(ones)),
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(ones, ones)))};
}
#else
inline DigitWords DigitBytes8x2(std::uint32_t first, std::uint32_t second)
{
    return DigitBytes8x2Portable(first, second);
}
#endif

// A digit word's digits as characters.
constexpr std::uint64_t kAsciiZeros = 0x3030303030303030;

// Stores the eight bytes of word at out, the lowest byte first.
inline void StoreBytes8(char *out, std::uint64_t word)
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    std::memcpy(out, &word, sizeof word);
}
