#include "batch/batch_run.h"

#include "batch/coordinated_files.h"
#include "batch/export_targets.h"
#include "batch/file_job.h"
#include "batch/json_record.h"
#include "batch/ordered_pool.h"
#include "files/output_filesystems.h"
#include "text/locale_decimal_separator.h"
#include "text/message_text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

constexpr const char *kProgram = "j6_kurvex_batch";
// Results that may wait for their turn, per thread: enough to keep every
// thread busy while one file takes longer than the others.
constexpr std::size_t kWindowPerThread = 16;

// What a worker hands back: everything to print, already formatted.
struct FileOutcome {
    int status = 0;
    std::string problemLines;
    std::string jsonLine;
    std::vector<std::string> writtenPaths;
};

void PrintProblem(const std::string &line)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, line.c_str());
}

unsigned ThreadCount(const BatchOptions &options)
{
    const unsigned wanted =
        options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>(wanted, options.files.size()));
}

// A link to a folder that is not there often stands for a disk not mounted
// or a folder moved away: making the folder would put the results where
// nobody looks for them, so the link is named instead.
bool IsLinkToAMissingFolder(const std::string &folder)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::u8path(folder);
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error)) &&
           fs::status(path, error).type() == fs::file_type::not_found;
}

// Makes the output folder where it is missing; false (and said why) when
// there is none. made: the folder did not exist before.
bool MakeOutputFolder(const std::string &folder, bool &made)
{
    // Names are UTF-8 inside the program, whatever the system's own are.
    const std::filesystem::path path = std::filesystem::u8path(folder);
    std::error_code error;
    if (IsLinkToAMissingFolder(folder)) {
        const std::string target = std::filesystem::read_symlink(path, error).u8string();
        PrintProblem(QuotedName(folder) + ": a symbolic link to the missing folder " +
                     QuotedName(target));
        return false;
    }
    made = std::filesystem::create_directories(path, error);
    if (!error && !std::filesystem::is_directory(path, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        PrintProblem(QuotedName(folder) + ": " + error.message());
    return !error;
}

// The status, the problem lines and the JSON line of a file's report.
template <class Report> FileOutcome OutcomeOf(const Report &report, bool json)
{
    FileOutcome outcome;
    outcome.status = report.ExitStatus();
    for (const std::string &line : report.ProblemLines())
        outcome.problemLines += std::string(kProgram) + ": " + line + "\n";
    if (json)
        outcome.jsonLine = FormatJsonLine(report);
    return outcome;
}

// rememberWrittenPaths: the files written, where the batch has to remember
// their file systems itself (no output folder does).
FileOutcome Outcome(const FileReport &report, bool json, bool rememberWrittenPaths)
{
    FileOutcome outcome = OutcomeOf(report, json);
    if (rememberWrittenPaths && report.exportPath && *report.exportPath != "-")
        outcome.writtenPaths.push_back(*report.exportPath);
    return outcome;
}

FileOutcome Outcome(const CoordinatedReport &report, bool json, bool rememberWrittenPaths)
{
    FileOutcome outcome = OutcomeOf(report, json);
    for (const std::optional<std::string> &path :
         {report.parameterFilePath, report.file.exportPath}) {
        if (rememberWrittenPaths && path)
            outcome.writtenPaths.push_back(*path);
    }
    return outcome;
}

// The output folder's writer (-o FOLDER), or nothing.
std::unique_ptr<FolderWriter> OutputFolder(const BatchOptions &options, bool toStandardOutput,
                                           const RunFilePlan &plan)
{
    if (!options.outDir || toStandardOutput)
        return nullptr;
    FileWriteOptions unsynced;
    unsynced.sync = false;
    unsynced.plan = &plan;
    return std::make_unique<FolderWriter>(*options.outDir, unsynced);
}

// The first problem of the syncs, or an ok result.
FileWriteResult FirstProblem(const FileWriteResult &first, const FileWriteResult &second)
{
    return first.ok ? second : first;
}

// The locale's separator; said once when the locale's own cannot be written.
char SeparatorOfTheLocale()
{
    const LocaleSeparator locale = LocaleDecimalSeparator();
    if (!locale.notice.empty())
        PrintProblem(locale.notice);
    return locale.separator;
}

} // namespace

int RunBatch(const BatchOptions &options)
{
    const bool toStandardOutput = options.outDir == "-";
    bool outDirIsNew = false;
    if (options.outDir && !toStandardOutput && !MakeOutputFolder(*options.outDir, outDirIsNew))
        return 2;
    // Filled before the first file is written; every write asks it again.
    RunFilePlan plan;
    const char separator = options.decimalPoint ? *options.decimalPoint : SeparatorOfTheLocale();
    const std::unique_ptr<FolderWriter> outputFolder =
        OutputFolder(options, toStandardOutput, plan);
    const FileJobSettings settings{TodaysExportStamp(separator), toStandardOutput,
                                   outputFolder.get(), &plan};
    OutputFilesystems durability;
    int status = 0;
    const auto report = [&](FileOutcome outcome) {
        std::fputs(outcome.problemLines.c_str(), stderr);
        std::fputs(outcome.jsonLine.c_str(), stdout);
        for (const std::string &path : outcome.writtenPaths)
            durability.Add(path);
        status = std::max(status, outcome.status);
    };
    if (options.coordinate) {
        for (const CoordinatedReport &axis :
             RunCoordinatedFiles(options.files, options.outDir, settings, plan))
            report(Outcome(axis, options.json, outputFolder == nullptr));
    } else {
        // Planned whole before the first file is written, so that no export
        // can replace a parameter file another thread has yet to read.
        const std::vector<ExportTarget> planned =
            toStandardOutput ? std::vector<ExportTarget>(options.files.size())
                             : PlanExportTargets(options.files, options.outDir, outDirIsNew, &plan);
        const unsigned threads = ThreadCount(options);
        RunInOrder<FileOutcome>(
            options.files.size(), threads, kWindowPerThread * threads,
            [&](std::size_t i) {
                return Outcome(RunFileJob(options.files[i], planned[i], settings), options.json,
                               outputFolder == nullptr);
            },
            [&](std::size_t, FileOutcome outcome) { report(std::move(outcome)); });
    }
    const FileWriteResult synced =
        FirstProblem(durability.SyncAll(),
                     outputFolder ? outputFolder->SyncWritten() : FileWriteResult{true, {}});
    if (!synced.ok) {
        PrintProblem(synced.error);
        status = 2;
    }
    if (std::fflush(stdout) != 0) {
        PrintProblem("cannot write standard output");
        status = 2;
    }
    return status;
}
