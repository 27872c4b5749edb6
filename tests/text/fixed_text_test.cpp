#include "text/fixed_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Fixed10(double value, char decimalPoint = '.')
{
    char text[kFixed10Capacity];
    return std::string(text, WriteFixed10(text, value, decimalPoint));
}

// Both references of the text: printf in the "C" locale and the standard
// library's exact conversion.
void ExpectLikePrintfAndToChars(double value)
{
    char printf[512];
    std::snprintf(printf, sizeof printf, "%.10f", value);
    char toChars[512];
    char *end =
        std::to_chars(toChars, toChars + sizeof toChars, value, std::chars_format::fixed, 10).ptr;
    const std::string text = Fixed10(value);
    ASSERT_EQ(text, printf) << std::hexfloat << value;
    ASSERT_EQ(text, std::string(toChars, end)) << std::hexfloat << value;
}

struct FixedCase {
    double value;
    const char *text;
};

// Texts worked out by hand: ties lie at odd multiples of 2^-11, whose eleventh
// decimal is a 5 with nothing after it.
TEST(WriteFixed10, RoundsToNearestWithTiesToEven)
{
    const double inf = std::numeric_limits<double>::infinity();
    const FixedCase cases[] = {
        {1.0 / 2048, "0.0004882812"},   // 0.00048828125: tie, 2 is even
        {3.0 / 2048, "0.0014648438"},   // 0.00146484375: tie, 7 goes up
        {-5.0 / 2048, "-0.0024414062"}, // 0.00244140625
        {1025.0 / 2048, "0.5004882812"},
        {4503599627370497.0 / 2048, "2199023255552.0004882812"}, // beyond the exact path
        {0.0, "0.0000000000"},
        {-0.0, "-0.0000000000"},
        {-1e-20, "-0.0000000000"},
        {std::numeric_limits<double>::denorm_min(), "0.0000000000"},
        {0.99999999995, "0.9999999999"},          // the double lies just below the half
        {0.99999999995000010689, "1.0000000000"}, // its neighbour above carries
        {999999999.99999988079, "999999999.9999998808"},
        {1e9, "1000000000.0000000000"},
        {123456789.125, "123456789.1250000000"},
        {12345678.5, "12345678.5000000000"},
        {1e-10, "0.0000000001"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::nan(""), "nan"},
        {-std::nan(""), "-nan"},
    };
    for (const FixedCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fixed10(c.value), c.text);
    }
}

TEST(WriteFixed10, PutsTheDecimalPointItIsGiven)
{
    for (double value : {0.5, -1234.0625, 1e12, 1e300, -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        std::string expected = Fixed10(value);
        const std::size_t point = expected.find('.');
        if (point != std::string::npos)
            expected[point] = ',';
        EXPECT_EQ(Fixed10(value, ','), expected);
    }
}

// The values where a fast conversion goes wrong first: ties and their
// neighbours, half-unit boundaries, powers of ten, the limits of the exact
// path, subnormal numbers and the largest magnitudes.
std::vector<double> EdgeValues()
{
    std::vector<double> values;
    const auto withNeighbours = [&values](double value) {
        for (double v : {value, std::nextafter(value, 0.0), std::nextafter(value, HUGE_VAL)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    };
    for (int exponent = -330; exponent <= 308; ++exponent)
        withNeighbours(std::pow(10.0, exponent));
    for (int bits = -1074; bits <= 1023; ++bits)
        withNeighbours(std::ldexp(1.0, bits));
    for (double unit = 0.5; unit < 1e10; unit = unit * 10 + 0.5)
        withNeighbours(unit * 1e-10);
    for (double limit : {1e9, 1e9 - 5e-11, 1844674407.3709551615, 4398046511104.0})
        withNeighbours(limit);
    withNeighbours(std::numeric_limits<double>::max());
    withNeighbours(std::numeric_limits<double>::denorm_min());
    withNeighbours(std::numeric_limits<double>::min());
    return values;
}

// A quick sweep for every build; the fuzz target goes on for as long as one
// lets it.
std::vector<double> RandomValues()
{
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-80, 40);
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        double anyDouble;
        std::memcpy(&anyDouble, &bits, sizeof anyDouble);
        values.push_back(anyDouble);
        const auto mantissa = static_cast<double>(random() >> 11);
        values.push_back(std::ldexp(mantissa, exponent(random)) * (i % 2 ? -1 : 1));
        // Odd multiples of 2^-11 are exact ties at the tenth decimal.
        values.push_back(std::ldexp(static_cast<double>((random() >> 20) | 1), -11));
        const double halfUnit = (static_cast<double>(random() % 100000000000000) + 0.5) * 1e-10;
        values.push_back(std::nextafter(halfUnit, i % 2 ? 0.0 : HUGE_VAL));
    }
    return values;
}

TEST(WriteFixed10, MatchesPrintfAndToCharsOnEdgesAndRandomValues)
{
    ASSERT_STREQ(std::localeconv()->decimal_point, ".");
    for (const std::vector<double> &values : {EdgeValues(), RandomValues()}) {
        for (double value : values)
            ExpectLikePrintfAndToChars(value);
    }
}

} // namespace
