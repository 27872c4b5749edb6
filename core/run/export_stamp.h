#pragma once

#include <string>

// What the header line of an export carries besides the table: the program's
// version and the day it was written; and the decimal separator of every number.
struct ExportStamp {
    std::string versionText; // "1.2.0.2"
    int year;
    int month; // 1 to 12
    int day;
    char decimalSeparator;
};

// This build's file version, as the version block of the program carries it.
const char *ProgramVersionText();

// Today's local date and this build's version.
ExportStamp TodaysExportStamp(char decimalSeparator);
