/*
 * Runs the parameter file, checks the export's name against it, writes the export and has the
 * outcome judged. Each early return comes before the write, so a refused run leaves the export
 * file untouched.
 */
#include "run/unattended_run.h"

#include "files/file_writer.h"
#include "run/export_stamp.h"
#include "run/parameter_file_run.h"
#include "version/file_version_info.h"

#include <optional>

UnattendedOutcome RunUnattendedExport(const std::string &parameterFile,
                                      const std::string &exportFile, char decimalSeparator,
                                      const std::string &programPath)
{
    ParameterFileRun run;
    std::string unreadable;
    run.Run(parameterFile, &unreadable);
    if (!unreadable.empty())
        return {UnattendedStatus::NotExported, CannotReadParameterFile(parameterFile, unreadable)};
    // Declared here because the write options keep a pointer to it: it must outlive the
    // WriteWholeFile call.
    RunFilePlan plan;
    if (const std::optional<std::string> clash =
            UnattendedFileClash(parameterFile, exportFile, {}, &plan))
        return {UnattendedStatus::NotExported, *clash};
    if (exportFile.empty())
        return {UnattendedStatus::NotExported, NoExportFileWithoutDisplay};
    ExportStamp stamp = TodaysExportStamp(decimalSeparator);
    stamp.versionText = FileVersionText(programPath);
    FileWriteOptions planned;
    planned.plan = &plan;
    // Written even when the calculation failed or no mode was named; the judgement then gives
    // ExportedWithoutProfile instead of Exported.
    const FileWriteResult written = WriteWholeFile(exportFile, run.FormatExport(stamp), planned);
    return JudgeUnattendedExport({written.ok ? 0 : -2, written.error, run.Mode(), run.Calculated(),
                                  run.Calculator().ErrorText, parameterFile});
}
