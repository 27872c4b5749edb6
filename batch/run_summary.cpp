#include "batch/run_summary.h"

#include "export/csv_export.h"

namespace {

// The drive-limit check refuses with the negative codes; a move time beyond
// the range of a double, found after the check, is negative too, and so is
// Mode 2's own refusal of an infinite input, before its drive-limit check.
int DriveLimitCode(const ProfileCalculator &c, int mode)
{
    const bool checkReached = mode == 1 || c.Mode2ParametersFound == 1;
    const bool refusedByTheCheck = checkReached && c.FailureCode < 0 &&
                                   c.FailureCode != ProfileCalculator::MoveTimeNotFinite;
    return refusedByTheCheck ? c.FailureCode : 0;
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
        summary.DriveLimitCode = DriveLimitCode(c, summary.Mode);
    }
    summary.ExportHoldsProfile = ExportHoldsProfile(c.ProfileSeries);
    summary.Figures = ResultFiguresOf(c, summary.Mode);
    return summary;
}
