/*
 * Fills a calculator with sample values before building the table from it; a profile exists to
 * format only once the move has been calculated.
 */
#include "mode1_export.h"

#include "export/csv_export.h"

Mode1Export::Mode1Export()
{
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
    main.BuildMode1Table();
}

int Mode1Export::CalculateAbout2000Samples()
{
    grid.StoreUserValue(1, 1, "186");
    main.RunMode1();
    return calculator.ProfileSeries.SampleCount;
}

std::string Mode1Export::Format() const
{
    return FormatCsvExport(
        {grid, calculator.ProfileSeries, calculator.ErrorText, "1.2.0.2", 2026, 12, 15, ','});
}
