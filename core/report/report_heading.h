#pragma once

#include "run/suggested_names.h"

#include <string>
#include <string_view>

// The head of a printed report of the table: which program printed it and
// when, and which table it is. Texts in UTF-8.
struct ReportHeading {
    std::string title;  // "J6 Kurvex  - V 1.2.0.2", the window's caption
    std::string mode;   // "Mode1: Profile diagram"; "No calculation mode chosen"
    std::string date;   // "Printed: 2024-01-31 09:05"
    std::string file;   // "Parameter file: gantry.ini"; "Parameter file: none"
    std::string remark; // "Remark: axis 2"
};

// fileName is the table's file as the user knows it (UTF-8, empty without
// one), remark the table's remark (Windows-1252).
ReportHeading ComposeReportHeading(std::string_view versionText, int mode,
                                   const LocalMinute &printed, const std::string &fileName,
                                   const std::string &remark);
