#pragma once

#include <string>

// A local date and time to the minute.
struct LocalMinute {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// "2024-01-31 09:05", as a printed report is dated.
std::string DateTimeText(const LocalMinute &now);

// The names the save dialogs suggest, so that files written one after another
// sort by when they were written.

// "KurvexExport_20240131_0905.csv"
std::string SuggestedExportName(const LocalMinute &now);
// "KurvexChart_20240131_0905.png" for the suffix "png"
std::string SuggestedChartName(const LocalMinute &now, const std::string &suffix);
// A parameter file that has no name yet: "KurvexParameters.ini".
extern const char *const DefaultParameterFileName;
