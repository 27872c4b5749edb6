/*
 * Checks that suggested file names carry date and time as fixed-width digits, and that the default
 * parameter file name stays the same.
 */
#include "run/suggested_names.h"

#include <gtest/gtest.h>

namespace {

TEST(SuggestedNames, CarryTheMinuteWithLeadingZeros)
{
    // Month, day, hour and minute are all below ten, so each needs its padding zero.
    const LocalMinute early{2024, 1, 5, 9, 3};
    EXPECT_EQ(SuggestedExportName(early), "KurvexExport_20240105_0903.csv");
    EXPECT_EQ(SuggestedChartName(early, "png"), "KurvexChart_20240105_0903.png");
    const LocalMinute late{2031, 12, 31, 23, 59};
    EXPECT_EQ(SuggestedExportName(late), "KurvexExport_20311231_2359.csv");
    EXPECT_EQ(SuggestedChartName(late, "svg"), "KurvexChart_20311231_2359.svg");
    EXPECT_STREQ(DefaultParameterFileName, "KurvexParameters.ini");
}

} // namespace
