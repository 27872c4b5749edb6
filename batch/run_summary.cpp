#include "batch/run_summary.h"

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
        summary.DriveLimitCode = c.DriveLimitCode;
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
