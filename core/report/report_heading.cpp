/*
 * Composes the lines at the head of a printed report from the version, mode, time, file name and
 * remark.
 */
#include "report/report_heading.h"

#include "run/program_texts.h"
#include "tables/main_table.h"
#include "text/cp1252.h"

ReportHeading ComposeReportHeading(std::string_view versionText, int mode,
                                   const LocalMinute &printed, const std::string &fileName,
                                   const std::string &remark)
{
    ReportHeading heading;
    heading.title = ProgramCaption(versionText);
    // ModeText is asked only for modes 1 and 2; other numbers get the fixed text.
    heading.mode = mode == 1 || mode == 2 ? MainTable::ModeText(mode) : "No calculation mode chosen";
    heading.date = "Printed: " + DateTimeText(printed);
    heading.file = "Parameter file: " + (fileName.empty() ? std::string("none") : fileName);
    // Only the remark needs converting, as the file name already comes in UTF-8.
    heading.remark = "Remark: " + Cp1252ToUtf8(remark);
    return heading;
}
