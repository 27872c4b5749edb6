#include "batch/file_job.h"

#include "files/file_writer.h"
#include "files/same_file.h"
#include "run/parameter_file_run.h"
#include "text/message_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// A parameter file named "x.csv" would have its export replace it. Only an
// existing export can be the parameter file (which was just read): asking
// that first spares a new export the normalisation of both paths.
bool IsTheParameterFile(const std::string &exportPath, const std::string &parameterFile)
{
    struct stat existing = {};
    return ::stat(exportPath.c_str(), &existing) == 0 && NameSameFile(exportPath, parameterFile);
}

std::string WriteToStandardOutput(const std::string &bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0)
        return std::string("cannot write standard output: ") + std::strerror(errno);
    return {};
}

// Writes the export; returns why it was not written, or nothing.
std::string WriteExport(const std::string &parameterFile, const std::string &path,
                        const std::string &bytes)
{
    if (IsTheParameterFile(path, parameterFile))
        return QuotedName(path) + " is the parameter file itself; not overwritten";
    FileWriteOptions options;
    options.sync = false;
    return WriteWholeFile(path, bytes, options).error;
}

} // namespace

FileReport RunFileJob(const std::string &parameterFile, const ExportTargets::Target &target,
                      const FileJobSettings &settings)
{
    FileReport report;
    report.file = parameterFile;
    if (const std::optional<std::string> problem = ParameterFileProblem(parameterFile)) {
        report.ioError = *problem;
        return report;
    }
    if (!target.refusal.empty()) {
        report.ioError = target.refusal;
        return report;
    }
    // A fresh run per file, as each unattended run starts afresh.
    const auto run = std::make_unique<ParameterFileRun>();
    run->Run(parameterFile);
    report.summary = SummarizeRun(*run);
    const std::string bytes = run->FormatExport(settings.stamp);
    const std::string exportPath = settings.toStandardOutput ? "-" : target.path;
    report.ioError = settings.toStandardOutput ? WriteToStandardOutput(bytes)
                                               : WriteExport(parameterFile, target.path, bytes);
    if (report.ioError.empty())
        report.exportPath = exportPath;
    return report;
}
