/*
 * Turns the results of an unattended run into an exit status and one line of text, and checks
 * beforehand that its files do not clash. The judgement goes from the worst outcome down, and the
 * first that applies wins. Nothing here reads or writes a file itself.
 */
#include "run/unattended_outcome.h"

#include "run/status_text.h"
#include "text/cp1252.h"
#include "text/message_text.h"

const char *const NoExportFileWithoutDisplay = "no export file given and no display to ask for one";

UnattendedOutcome JudgeUnattendedExport(const UnattendedExport &run)
{
    if (run.exported == -1)
        return {UnattendedStatus::NotExported, "export cancelled"};
    if (run.exported != 0)
        return {UnattendedStatus::NotExported, run.exportError};
    // Asked before the calculation's result, so that a file without a mode is reported by that
    // cause and not as a failed calculation.
    if (run.mode == 0)
        return {UnattendedStatus::ExportedWithoutProfile,
                NoCalculationModeText(QuotedName(run.parameterFile))};
    // ErrorText is Windows-1252 and may span lines, while the problem is one line of UTF-8.
    if (run.calculated == 0)
        return {UnattendedStatus::ExportedWithoutProfile,
                "calculation failed: " + SingleLine(Cp1252ToUtf8(run.errorText))};
    return {UnattendedStatus::Exported, {}};
}

std::string CannotReadParameterFile(const std::string &parameterFile, const std::string &reason)
{
    return CannotReadText(QuotedName(parameterFile), reason);
}

std::optional<std::string> UnattendedFileClash(const std::string &parameterFile,
                                               const std::string &exportFile,
                                               const std::string &chartImage, RunFilePlan *filled)
{
    // Stands in when the caller passes no plan, and is gone on return.
    RunFilePlan own;
    RunFilePlan &plan = filled != nullptr ? *filled : own;
    plan.AddInput(parameterFile, "the parameter file " + QuotedName(parameterFile));
    std::optional<std::string> clash;
    if (!exportFile.empty())
        clash = plan.ClaimOutput(exportFile, "the export file " + QuotedName(exportFile));
    // Skipped after a clash, so the first one found is the one reported.
    if (!clash && !chartImage.empty())
        clash = plan.ClaimOutput(chartImage, "the chart image");
    return clash ? std::optional<std::string>(*clash + "; nothing run") : std::nullopt;
}
