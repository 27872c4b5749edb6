/*
 * Turns doubles into cell texts and cell texts back into doubles. The whole-number writers settle
 * the rounding first and share SaturatedIntText for the range. ParseCellNumber recognises the
 * non-finite texts before it tries a decimal conversion.
 */
#include "tables/cell_numbers.h"

#include "text/number_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// Longer numbers are shown in "%g" form: "%f" gives 20 characters from 1e13 on.
constexpr std::size_t kLongestShownNumber = 20;

// printf's texts of the values that are not finite, as to_chars writes them too.
struct NonFiniteText {
    std::string_view text;
    double value;
};
constexpr NonFiniteText kNonFiniteTexts[] = {
    {"inf", std::numeric_limits<double>::infinity()},
    {"-inf", -std::numeric_limits<double>::infinity()},
    {"nan", std::numeric_limits<double>::quiet_NaN()},
    {"-nan", -std::numeric_limits<double>::quiet_NaN()},
};

std::string SaturatedIntText(double whole)
{
    // Must come before the cast, which is undefined for NaN.
    if (!std::isfinite(whole))
        return FormatFixed(whole, 0);
    // Clamping while still a double keeps the cast in range: 3e9 gives "2147483647".
    return FormatInt(static_cast<int>(std::clamp(whole, double{INT_MIN}, double{INT_MAX})));
}

} // namespace

std::string RealNumberText(double value) { return FormatFixed(value, 6); }

std::string WholeNumberText(double value) { return SaturatedIntText(std::trunc(value)); }

std::string RoundedNumberText(double value)
{
    const double whole = std::trunc(value);
    // For an infinity the difference is NaN, so the test fails and whole passes on unchanged.
    return SaturatedIntText(value - whole >= 0.5 ? whole + 1 : whole);
}

double ParseCellNumber(std::string_view text)
{
    for (const NonFiniteText &nonFinite : kNonFiniteTexts) {
        if (text == nonFinite.text)
            return nonFinite.value;
    }
    return ParseDecimal(text);
}

std::string ShownCellText(const std::string &text)
{
    // 1e13 in "%f" form has 21 characters and shows as "1e+13"; a long remark that is no number
    // stays as it is.
    if (text.size() <= kLongestShownNumber || !IsWholeDecimal(text))
        return text;
    return FormatGeneral(ParseDecimal(text));
}
