#include "tables/cell_numbers.h"

#include "text/number_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

std::string SaturatedIntText(double whole)
{
    if (std::isnan(whole))
        return FormatInt(0);
    return FormatInt(static_cast<int>(std::clamp(whole, double{INT_MIN}, double{INT_MAX})));
}

} // namespace

std::string WholeNumberText(double value) { return SaturatedIntText(std::trunc(value)); }

std::string RoundedNumberText(double value)
{
    const double whole = std::trunc(value);
    return SaturatedIntText(value - whole >= 0.5 ? whole + 1 : whole);
}
