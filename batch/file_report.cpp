/*
 * Derives a file's error text, exit status and problem lines from the stored report alone;
 * CalculationError decides for the other two whether the run failed.
 */
#include "batch/file_report.h"

#include "run/parameter_file_run.h"
#include "text/cp1252.h"
#include "text/message_text.h"

std::optional<std::string> FileReport::CalculationError() const
{
    if (!summary || summary->Calculated)
        return std::nullopt;
    // SummarizeRun returns before it fills ErrorText when the mode is 0, so the reason has to come
    // from here.
    if (summary->Mode == 0)
        return std::string(NamesNoCalculationMode);
    return Cp1252ToUtf8(summary->ErrorText);
}

int FileReport::ExitStatus() const
{
    // Tested first, so a run that calculated but whose export was not written gives 2, not 0.
    if (!ioError.empty())
        return 2;
    return CalculationError() ? 1 : 0;
}

std::vector<std::string> FileReport::ProblemLines() const
{
    std::vector<std::string> lines;
    const std::string name = QuotedName(file);
    if (!ioError.empty())
        lines.push_back(name + ": " + ioError);
    if (summary) {
        for (const std::string &warning : summary->Warnings)
            lines.push_back(name + ": " + warning);
    }
    if (const std::optional<std::string> error = CalculationError()) {
        // CalculationError gives a text only when summary is set, so it can be dereferenced here.
        lines.push_back(name + ": " + (summary->Mode == 0 ? "" : "calculation failed: ") +
                        SingleLine(*error));
    }
    return lines;
}
