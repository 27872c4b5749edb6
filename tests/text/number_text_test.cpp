/*
 * Checks the number parsers and formatters against three kinds of expectation: tables of literal
 * texts, the C library's printf, and each other, since what FormatRoundTrip writes must come back
 * through ParseDecimal. The random values come from generators with fixed seeds, so a failing
 * value turns up again on the next run with the same library. Using printf as the yardstick needs
 * the process to stay in the "C" locale, which is the one a C++ program starts in.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace {

struct DecimalCase {
    const char *text;
    double expected;
};

TEST(ParseDecimal, ReadsTheStartOfTheTextWithAPointWhateverTheLocale)
{
    // Reading ends at the first character that cannot continue the number: "2,5" gives 2, "0x10"
    // gives the 0 before the x. An exponent counts only if digits follow, so "5e+" is 5.
    const DecimalCase cases[] = {
        {"1e3", 1000},
        {"2,5", 2},
        {"", 0},
        {"abc", 0},
        {"  \t\n-1.5e-2x", -0.015},
        {"+7", 7},
        {".5", 0.5},
        {"5.", 5},
        {"5e", 5},
        {"5e+", 5},
        {"5E2", 500},
        {"1e-310", 1e-310},
        {"0.000000000000000000000000000001e30", 1},
        {"-", 0},
        {".", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
        {"1.5.5", 1.5},
    };
    for (const DecimalCase &c : cases) {
        SCOPED_TRACE(c.text);
        // The comparison is exact, so the parser must deliver the very double the compiler makes
        // of the literal, even for the subnormal 1e-310.
        EXPECT_EQ(ParseDecimal(c.text), c.expected);
    }
}

TEST(ParseDecimal, NumbersBeyondTheDoubleRangeGiveInfinityOrZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ParseDecimal("1e999"), inf);
    EXPECT_EQ(ParseDecimal("-1e999"), -inf);
    // This exponent fits no built-in integer type, so it has to saturate rather than wrap around
    // while it is read.
    EXPECT_EQ(ParseDecimal("1e99999999999999999999999"), inf);
    // Here the digits alone overflow, without any exponent: 400 nines lie far above the largest
    // double, about 1.8e308.
    EXPECT_EQ(ParseDecimal(std::string(400, '9')), inf);
    EXPECT_EQ(ParseDecimal("1e-400"), 0.0);
    EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(ParseDecimal("1e-99999999999999999999999"), 0.0);
    const double negativeZero = ParseDecimal("-1e-400");
    EXPECT_EQ(negativeZero, 0.0);
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus survived the
    // underflow.
    EXPECT_TRUE(std::signbit(negativeZero));
}

TEST(ParseDecimal, RoundTripsEveryPrintedDouble)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-300, 300);
    for (int i = 0; i < 2000; ++i) {
        // Drawing the exponent instead of the value spreads the numbers evenly over 600 decades;
        // odd rounds are negative.
        const double value = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        char text[64];
        // 17 significant digits identify a double uniquely, which is what allows the exact
        // comparison below.
        std::snprintf(text, sizeof text, "%.17g", value);
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseDecimal(text), value);
    }
}

struct IntegerCase {
    const char *text;
    int expected;
};

TEST(ParseInteger, ReadsLeadingDigitsAndSaturates)
{
    // "2147483648" is one above INT_MAX and is clamped, while "-2147483648" still fits exactly. In
    // "- 3" the blank parts the sign from the digit, so no number is read.
    const IntegerCase cases[] = {
        {"1.9", 1},
        {"-12abc", -12},
        {"", 0},
        {"x1", 0},
        {" +5", 5},
        {"\t42", 42},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999", INT_MIN},
        {"- 3", 0},
    };
    for (const IntegerCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.expected);
    }
}

// A text that the parsers read only in part is not wholly a number: what a
// parameter file's reader warns about.
TEST(IsWholeNumber, TellsTextsThatAreANumberToTheEndFromTheRest)
{
    // Blanks are accepted in front but not behind, as in "12 ". The form decides, not the range:
    // "99999999999" is a whole integer although ParseInteger would clamp it.
    const struct {
        const char *text;
        bool decimal;
        bool integer;
    } cases[] = {
        {"2", true, true},      {"-12", true, true},     {" +5", true, true},
        {"\t42", true, true},   {"1e3", true, false},    {"2.5", true, false},
        {".5", true, false},    {"5.", true, false},     {"1E-7", true, false},
        {"2,5", false, false},  {"fast", false, false},  {"", false, false},
        {"1e", false, false},   {"1e+", false, false},   {".", false, false},
        {"-", false, false},    {"- 3", false, false},   {"1.9", true, false},
        {"0x10", false, false}, {"inf", false, false},   {"nan", false, false},
        {"12 ", false, false},  {"1 000", false, false}, {"99999999999", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsWholeDecimal(c.text), c.decimal);
        EXPECT_EQ(IsWholeInteger(c.text), c.integer);
    }
}

// The texts must be printf's in the "C" locale, byte for byte.
TEST(FormatNumbers, MatchPrintfInTheCLocale)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-12, 15);
    // The picked values include ties and extremes: 0.125 lies exactly between 0.12 and 0.13, so
    // with two decimals the rounding of halves must agree with printf too.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  0.125,
                                  1e-5,
                                  123456.5,
                                  1e300,
                                  -1e-300,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min()};
    for (int i = 0; i < 5000; ++i)
        values.push_back(std::pow(10.0, exponent(random)) * (i % 3 ? 1 : -1));
    // The largest double has 309 digits before the point; with the point and ten decimals that
    // makes 320 characters.
    char expected[512];
    for (double value : values) {
        SCOPED_TRACE(value);
        std::snprintf(expected, sizeof expected, "%f", value);
        EXPECT_EQ(FormatFixed(value, 6), expected);
        std::snprintf(expected, sizeof expected, "%0.2f", value);
        EXPECT_EQ(FormatFixed(value, 2), expected);
        std::snprintf(expected, sizeof expected, "%0.10f", value);
        EXPECT_EQ(FormatFixed(value, 10), expected);
        std::snprintf(expected, sizeof expected, "%g", value);
        EXPECT_EQ(FormatGeneral(value), expected);
    }
    for (int value : {0, -1, 42, INT_MAX, INT_MIN}) {
        std::snprintf(expected, sizeof expected, "%d", value);
        EXPECT_EQ(FormatInt(value), expected);
    }
}

TEST(FormatNumbers, SpellNonFiniteValuesLikePrintf)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatFixed(inf, 2), "inf");
    EXPECT_EQ(FormatFixed(-inf, 2), "-inf");
    EXPECT_EQ(FormatGeneral(std::nan("")), "nan");
}

struct RoundTripCase {
    double value;
    const char *text;
};

TEST(FormatRoundTrip, WritesShortTextsInFixedNotationWhereTheyStayShort)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity is written as "1e999" because ParseDecimal overflows that to infinity again,
    // whereas it reads "inf" as 0. NaN has no text that it would read back, and becomes "0".
    const RoundTripCase cases[] = {
        {200, "200"},
        {1000000, "1000000"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.15741e-05, "0.0000115741"},
        {1e20, "100000000000000000000"},
        {1e-300, "1e-300"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {inf, "1e999"},
        {-inf, "-1e999"},
        {std::nan(""), "0"},
    };
    for (const RoundTripCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatRoundTrip(c.value), c.text);
    }
}

// Whatever the double, its text reads back as the same bits.
TEST(FormatRoundTrip, ReadsBackBitForBit)
{
    std::mt19937_64 random(13);
    std::vector<double> values = {-0.0, std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity()};
    while (values.size() < 20000) {
        // Random bits reach every exponent, subnormal numbers included, which a distribution over
        // values would hardly ever hit.
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // NaN is left out because it is written as "0" and cannot come back.
        if (!std::isnan(value))
            values.push_back(value);
    }
    for (double value : values) {
        const std::string text = FormatRoundTrip(value);
        SCOPED_TRACE(text);
        const double back = ParseDecimal(text);
        // Comparing bytes tells -0.0 from 0.0, which == would not.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0);
        // The longest scientific text has a sign, 17 digits, a point and an exponent such as
        // "e-308": 1 + 17 + 1 + 5 = 24.
        EXPECT_LE(text.size(), 24u);
    }
}

} // namespace
