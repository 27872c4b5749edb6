/*
 * Runs one parameter file from reading to its written export, and offers the unsynced file write
 * that coordinated batches use too. An error travels as text, with an empty string for success,
 * and the first one ends the job.
 */
#include "batch/file_job.h"

#include "files/broken_pipe_signal.h"
#include "files/file_writer.h"
#include "run/parameter_file_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A reader that goes away (`-o - | head`) fails the write, as the window
// program's export to /dev/stdout does.
std::string WriteToStandardOutput(const std::string &bytes)
{
    // Has to live across both the write and the flush, as buffered bytes may first reach the pipe
    // in the flush.
    const HeldBrokenPipeSignal held;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0)
        return std::string("cannot write standard output: ") + std::strerror(errno);
    return {};
}

} // namespace

std::string WriteBatchFile(const ExportTarget &target, const std::string &bytes,
                           const FileJobSettings &settings)
{
    // With a folder writer, the plan was handed over when the writer was made; without one it goes
    // along with each write.
    if (settings.outputFolder != nullptr)
        return settings.outputFolder->Write(target.path, bytes, target.expectNew).error;
    FileWriteOptions options;
    options.sync = false;
    options.plan = settings.plan;
    return WriteWholeFile(target.path, bytes, options).error;
}

FileReport RunFileJob(const std::string &parameterFile, const ExportTarget &target,
                      const FileJobSettings &settings)
{
    FileReport report;
    report.file = parameterFile;
    // A fresh run per file, as each unattended run starts afresh.
    const auto run = std::make_unique<ParameterFileRun>();
    std::string unreadable;
    run->Run(parameterFile, &unreadable);
    if (!unreadable.empty()) {
        report.ioError = unreadable;
        return report;
    }
    // Checked after the read, so a file that is both unreadable and refused reports the read
    // error.
    if (!target.refusal.empty()) {
        report.ioError = target.refusal;
        return report;
    }
    report.summary = SummarizeRun(*run);
    const std::string bytes = run->FormatExport(settings.stamp);
    const std::string exportPath = settings.toStandardOutput ? "-" : target.path;
    report.ioError = settings.toStandardOutput ? WriteToStandardOutput(bytes)
                                               : WriteBatchFile(target, bytes, settings);
    if (report.ioError.empty())
        report.exportPath = exportPath;
    return report;
}
