#include "batch/file_report.h"

#include "run/parameter_file_run.h"
#include "text/cp1252.h"

#include <algorithm>

std::optional<std::string> FileReport::CalculationError() const
{
    if (!summary || summary->Calculated)
        return std::nullopt;
    if (summary->Mode == 0)
        return std::string(NamesNoCalculationMode);
    return Cp1252ToUtf8(summary->ErrorText);
}

int FileReport::ExitStatus() const
{
    if (!ioError.empty())
        return 2;
    return CalculationError() ? 1 : 0;
}

std::vector<std::string> FileReport::ProblemLines() const
{
    std::vector<std::string> lines;
    if (!ioError.empty())
        lines.push_back(file + ": " + ioError);
    if (std::optional<std::string> error = CalculationError()) {
        // Some of the engine's messages run over two lines.
        std::replace(error->begin(), error->end(), '\n', ' ');
        lines.push_back(file + ": " + (summary->Mode == 0 ? "" : "calculation failed: ") + *error);
    }
    return lines;
}
