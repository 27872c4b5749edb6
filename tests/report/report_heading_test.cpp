/*
 * Pins the exact lines ComposeReportHeading builds from version, mode, local time, file name and
 * remark, for a filled heading and an empty one.
 */
#include "report/report_heading.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportHeading, NamesProgramDateFileAndRemark)
{
    // The time 9:05 and the month 1 show the padding to two digits. The remark's single byte B2
    // has to come out as the two bytes C2 B2, while the file's name must not be converted a second
    // time.
    const ReportHeading heading = ComposeReportHeading(
        "1.2.0.2", 1, LocalMinute{2024, 1, 31, 9, 5}, "gantry \xC3\xA4.ini", "axis 2 \xB2");
    EXPECT_EQ(heading.title, "J6 Kurvex  - V 1.2.0.2");
    EXPECT_EQ(heading.mode, "Mode1: Profile diagram");
    EXPECT_EQ(heading.date, "Printed: 2024-01-31 09:05");
    // The file's name is UTF-8 already, the remark Windows-1252.
    EXPECT_EQ(heading.file, "Parameter file: gantry \xC3\xA4.ini");
    EXPECT_EQ(heading.remark, "Remark: axis 2 \xC2\xB2");
}

TEST(ReportHeading, ATableWithoutModeOrFile)
{
    const ReportHeading heading =
        ComposeReportHeading("1.2.0.2", 0, LocalMinute{2031, 12, 1, 23, 59}, "", "");
    EXPECT_EQ(heading.mode, "No calculation mode chosen");
    EXPECT_EQ(heading.date, "Printed: 2031-12-01 23:59");
    EXPECT_EQ(heading.file, "Parameter file: none");
    EXPECT_EQ(heading.remark, "Remark: ");
    EXPECT_EQ(ComposeReportHeading("1.2.0.2", 2, {}, "", "").mode,
              "Mode2: Parameter calculating for positioning");
}

} // namespace
