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
