#include "batch/run_summary.h"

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
    const ProfileSeries &series = c.ProfileSeries;
    RunSummary summary;
    summary.Mode = run.Mode();
    summary.Calculated = run.Calculated() != 0;
    if (summary.Mode == 0)
        return summary;
    if (!summary.Calculated) {
        summary.ErrorText = c.ErrorText;
        summary.DriveLimitCode = DriveLimitCode(c.FailureCode);
    }
    summary.AccTime = series.AccTime;
    summary.ConstTime = series.ConstTime;
    summary.DecTime = series.DecTime;
    summary.TotalTime = series.TotalTime;
    summary.PeakVelocity = series.PeakVelocity;
    summary.PeakAcceleration = series.PeakAcceleration;
    summary.PeakDecceleration = series.PeakDecceleration;
    summary.SampleStep = series.SampleStep;
    summary.SampleCount = series.SampleCount;
    summary.DriveLimits = series.DriveLimits;
    if (summary.Mode == 2)
        summary.Mode2 = Mode2Summary{c.ResultAccJerk,       c.ResultAcceleration, c.ResultDecJerk,
                                     c.ResultDecceleration, c.ResultVelocity,     c.ResultDistance};
    return summary;
}
