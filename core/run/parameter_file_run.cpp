#include "run/parameter_file_run.h"

#include "export/csv_export.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ParameterFileRun::ParameterFileRun()
{
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
}

int ParameterFileRun::Run(const std::string &path)
{
    calculator.ParamFile.path = path;
    mode = calculator.LoadParameterFile();
    calculated = 0;
    if (mode == 1) {
        mainTable.BuildMode1Table();
        calculated = mainTable.RunMode1();
    } else if (mode == 2) {
        mainTable.BuildMode2Table();
        calculated = mainTable.RunMode2();
    } else {
        mode = 0;
    }
    return calculated;
}

std::string ParameterFileRun::FormatExport(const ExportStamp &stamp) const
{
    return FormatCsvExport({grid, calculator.ProfileSeries, calculator.ErrorText, stamp.versionText,
                            stamp.year, stamp.month, stamp.day, stamp.decimalSeparator});
}

RunSummary ParameterFileRun::Summary() const
{
    const ProfileCalculator &c = calculator;
    const ProfileSeries &series = c.ProfileSeries;
    RunSummary summary;
    summary.Mode = mode;
    summary.Calculated = calculated != 0;
    if (mode == 0)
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
    if (mode == 2)
        summary.Mode2 = Mode2Summary{c.ResultAccJerk,       c.ResultAcceleration, c.ResultDecJerk,
                                     c.ResultDecceleration, c.ResultVelocity,     c.ResultDistance};
    return summary;
}

std::optional<std::string> ParameterFileProblem(const std::string &path)
{
    // O_NONBLOCK: a FIFO must not hold the caller until a writer appears.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::string(std::strerror(errno));
    struct stat status {
    };
    std::optional<std::string> problem;
    if (::fstat(fd, &status) != 0)
        problem = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        problem = std::strerror(EISDIR);
    else if (!S_ISREG(status.st_mode))
        problem = "not a regular file";
    ::close(fd);
    return problem;
}
