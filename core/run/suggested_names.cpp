/*
 * Turns a local minute into fixed-width fields, largest unit first, so that text order is time
 * order for four-digit years. Two calls within the same minute give the same name.
 */
#include "run/suggested_names.h"

#include "text/number_text.h"

namespace {

// The number with leading zeros up to the width.
std::string ZeroPadded(int value, std::size_t width)
{
    std::string digits = FormatInt(value);
    // Pads but does not cut: 7 at width 2 gives "07", 12345 at width 4 stays whole. Without the
    // test the unsigned subtraction would wrap around.
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// "20240131_0905"
std::string Stamp(const LocalMinute &now)
{
    return ZeroPadded(now.year, 4) + ZeroPadded(now.month, 2) + ZeroPadded(now.day, 2) + '_' +
           ZeroPadded(now.hour, 2) + ZeroPadded(now.minute, 2);
}

} // namespace

std::string DateTimeText(const LocalMinute &now)
{
    return ZeroPadded(now.year, 4) + '-' + ZeroPadded(now.month, 2) + '-' + ZeroPadded(now.day, 2) +
           ' ' + ZeroPadded(now.hour, 2) + ':' + ZeroPadded(now.minute, 2);
}

const char *const DefaultParameterFileName = "KurvexParameters.ini";

std::string SuggestedExportName(const LocalMinute &now)
{
    return "KurvexExport_" + Stamp(now) + ".csv";
}

std::string SuggestedChartName(const LocalMinute &now, const std::string &suffix)
{
    // The point is added here, so the suffix comes without one.
    return "KurvexChart_" + Stamp(now) + "." + suffix;
}
