#include "batch/run_summary.h"

#include "export/csv_export.h"

namespace {

// The drive-limit check refuses with the negative codes; only a move time
// beyond the range of a double, found after the check, is negative too.
int DriveLimitCode(int failureCode)
{
    const bool refusedByTheCheck =
        failureCode < 0 && failureCode != ProfileCalculator::MoveTimeNotFinite;
    return refusedByTheCheck ? failureCode : 0;
}

} // namespace

RunSummary SummarizeRun(const ParameterFileRun &run)
{
    const ProfileCalculator &c = run.Calculator();
    RunSummary summary;
    summary.Mode = run.Mode();
    summary.Calculated = run.Calculated() != 0;
    for (const ValueWarning &warning : c.LoadWarnings)
        summary.Warnings.push_back(warning.Message());
    if (summary.Mode == 0)
        return summary;
    if (!summary.Calculated) {
        summary.ErrorText = c.ErrorText;
        summary.DriveLimitCode = DriveLimitCode(c.FailureCode);
    }
    summary.ExportHoldsProfile = ExportHoldsProfile(c.ProfileSeries);
    summary.Figures = ResultFiguresOf(c, summary.Mode);
    return summary;
}
