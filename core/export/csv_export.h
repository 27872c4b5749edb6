#pragma once

#include "engine/profile_series.h"
#include "gridcore/cgx_grid_core.h"

#include <string>

// The CSV export: the parameter table and the sampled profile as semicolon-
// separated Windows-1252 text with CR LF line ends and the user's decimal
// separator in every number.
struct CsvExportContent {
    const CGXGridCore &grid;      // the table; hidden rows are left out
    const ProfileSeries &series;  // a profile of more than 100 samples is written
    const std::string &errorText; // written instead of a profile of 100 or fewer
    const std::string &versionText;
    int year;  // the date of the header
    int month; // 1 to 12
    int day;
    char decimalSeparator;
};

// Whether the export of series holds the profile: one of more than 100 samples;
// any other is written as the error case.
bool ExportHoldsProfile(const ProfileSeries &series);

// With separator ".", every "," becomes "."; otherwise every "." becomes the
// separator.
std::string ToLocalDecimal(std::string text, char separator);

// The file's bytes.
std::string FormatCsvExport(const CsvExportContent &content);
