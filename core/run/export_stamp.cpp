/*
 * Stamps an export with the build's version and the local date.
 */
#include "run/export_stamp.h"

#include <ctime>

const char *ProgramVersionText() { return J6_VERSION; }

ExportStamp TodaysExportStamp(char decimalSeparator)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {ProgramVersionText(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            decimalSeparator};
}
