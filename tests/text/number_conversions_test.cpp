// The portable number conversions (fmt, fast_float) against the C++ library's
// <charconv>: the browser build writes every number text and reads every cell
// with the first, the native program with the second, and both must agree
// byte for byte and bit for bit.

#include "text/number_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTextCapacity = 400;

using WriteFunction = char *(*)(char *, char *, double);

struct WriteCase {
    const char *name;
    WriteFunction charconv;
    WriteFunction portable;
};

std::string Written(WriteFunction write, double value)
{
    char text[kTextCapacity];
    return std::string(text, write(text, text + sizeof text, value));
}

std::string Fixed(char *(*write)(char *, char *, double, int), double value, int decimals)
{
    char text[kTextCapacity];
    return std::string(text, write(text, text + sizeof text, value, decimals));
}

std::string Hex(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Edge values of every kind: signed zeros, ties in the last decimal, powers of
// ten on both sides of the exponent-form threshold, the ends of the double
// range, values that are not finite.
std::vector<double> EdgeValues()
{
    const double inf = std::numeric_limits<double>::infinity();
    return {0.0,
            -0.0,
            0.5,
            1.5,
            2.5,
            -2.5,
            0.125,
            0.0005,
            1e-5,
            1e-4,
            123456.5,
            999999.5,
            9999995,
            1e15,
            1e16,
            1e21,
            1e22,
            1e23,
            2000.0000005,
            1.15741e-05,
            0.1,
            0.3,
            1e300,
            -1e-300,
            std::numeric_limits<double>::max(),
            std::numeric_limits<double>::min(),
            std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::epsilon(),
            9007199254740993.0,
            inf,
            -inf,
            std::nan(""),
            -std::nan("")};
}

// Random bit patterns (every magnitude) and the values a profile holds: a few
// decimals, sums of small steps, results of divisions.
std::vector<double> SweepValues()
{
    std::vector<double> values = EdgeValues();
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> exponent(-12, 15);
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        const double realistic = std::pow(10.0, exponent(random)) * (i % 3 ? 1 : -1);
        values.push_back(realistic);
        values.push_back(std::round(realistic * 1000) / 1000);
        values.push_back(static_cast<double>(i) * 0.000125);
    }
    return values;
}

TEST(NumberConversions, PortableTextsAreTheBytesOfCharconv)
{
    const WriteCase cases[] = {
        {"%g", charconv_numbers::WriteGeneral, portable_numbers::WriteGeneral},
        {"shortest fixed", charconv_numbers::WriteShortestFixed,
         portable_numbers::WriteShortestFixed},
        {"shortest", charconv_numbers::WriteShortest, portable_numbers::WriteShortest},
    };
    for (double value : SweepValues()) {
        SCOPED_TRACE(Hex(value));
        for (const WriteCase &c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_EQ(Written(c.portable, value), Written(c.charconv, value));
        }
        for (int decimals : {0, 1, 2, 3, 4, 6, 10}) {
            SCOPED_TRACE(decimals);
            ASSERT_EQ(Fixed(portable_numbers::WriteFixed, value, decimals),
                      Fixed(charconv_numbers::WriteFixed, value, decimals));
        }
    }
}

TEST(NumberConversions, PortableTextsStopAtTheEndOfTheRoom)
{
    char text[8];
    std::memset(text, 'x', sizeof text);
    char *end = portable_numbers::WriteFixed(text, text + 4, 123456.0, 2);
    EXPECT_EQ(end, text + 4);
    EXPECT_EQ(std::string(text, sizeof text), "1234xxxx");
    end = portable_numbers::WriteShortest(text, text + 3, 0.125);
    EXPECT_EQ(end, text + 3);
    EXPECT_EQ(std::string(text, 3), "0.1");
}

struct ReadOutcome {
    bool inRange;
    double value;
};

ReadOutcome Read(bool (*read)(std::string_view, double &), const std::string &span)
{
    double value = 0;
    const bool inRange = read(span, value);
    return {inRange, inRange ? value : 0.0};
}

void ExpectSameReading(const std::string &span)
{
    SCOPED_TRACE(span);
    const ReadOutcome portable = Read(portable_numbers::ReadDecimal, span);
    const ReadOutcome charconv = Read(charconv_numbers::ReadDecimal, span);
    ASSERT_EQ(portable.inRange, charconv.inRange);
    ASSERT_EQ(Hex(portable.value), Hex(charconv.value));
}

TEST(NumberConversions, PortableReadingGivesTheBitsOfCharconv)
{
    const char *const hardCases[] = {
        "0",
        "000",
        "0.0e999",
        "9007199254740993",         // halfway between two doubles: to even
        "9007199254740993.0000001", // just above halfway
        "2.2250738585072011e-308",
        "2.2250738585072012e-308",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324", // below half the smallest: zero, out of range
        "2.4703282292062328e-324",
        "1e-400",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "1e309",
        "1e99999999999999999999",
        "1e-99999999999999999999",
        "123456789012345678901234567890",
        "0.000000000000000000000000000001e30",
        ".5",
        "5.",
        "1E5",
        "1e+5",
        "1e-5",
    };
    for (const char *span : hardCases)
        ExpectSameReading(span);
    std::mt19937_64 random(6011);
    for (double value : SweepValues()) {
        if (!std::isfinite(value))
            continue;
        const double magnitude = std::fabs(value);
        ExpectSameReading(Written(charconv_numbers::WriteShortest, magnitude));
        ExpectSameReading(Fixed(charconv_numbers::WriteFixed, magnitude, 6));
        // A long run of digits, read past the seventeenth.
        std::string digits = std::to_string(random() % 1000) + ".";
        for (int i = 0; i < 30; ++i)
            digits += static_cast<char>('0' + random() % 10);
        ExpectSameReading(digits + "e" + std::to_string(static_cast<int>(random() % 700) - 350));
    }
}

} // namespace
