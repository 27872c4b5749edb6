#include "text/digit_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kLimit = 100000000; // 10^8

std::string Text(std::uint64_t word)
{
    char text[8];
    StoreBytes8(text, word | kAsciiZeros);
    return std::string(text, sizeof text);
}

std::string Printf08(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08u", static_cast<unsigned>(value));
    return text;
}

// Where a division by multiplication goes wrong first: the ends of every
// group of four, two and one digits, and a random sweep.
std::vector<std::uint32_t> EdgeAndRandomValues()
{
    std::vector<std::uint32_t> values;
    for (std::uint32_t unit : {1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u}) {
        for (std::uint32_t k = 1; k * unit < kLimit && k <= 99; ++k) {
            values.push_back(k * unit - 1);
            values.push_back(k * unit);
        }
    }
    values.push_back(kLimit - 1);
    std::mt19937 random(8);
    std::uniform_int_distribution<std::uint32_t> any(0, kLimit - 1);
    for (int i = 0; i < 200000; ++i)
        values.push_back(any(random));
    return values;
}

TEST(DigitBytes8, GivesTheEightDigitsWithLeadingZeros)
{
    for (std::uint32_t value : EdgeAndRandomValues())
        ASSERT_EQ(Text(DigitBytes8(value)), Printf08(value)) << value;
}

// The register form on this machine (where it has one) must agree with the
// portable form that other targets build.
TEST(DigitBytes8x2, AgreesWithThePortableFormForBothNumbers)
{
    const std::vector<std::uint32_t> values = EdgeAndRandomValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint32_t first = values[i];
        const std::uint32_t second = values[values.size() - 1 - i];
        const DigitWords fast = DigitBytes8x2(first, second);
        const DigitWords portable = DigitBytes8x2Portable(first, second);
        ASSERT_EQ(Text(fast.first), Printf08(first)) << first << " " << second;
        ASSERT_EQ(Text(fast.second), Printf08(second)) << first << " " << second;
        ASSERT_EQ(fast.first, portable.first);
        ASSERT_EQ(fast.second, portable.second);
    }
}

} // namespace
