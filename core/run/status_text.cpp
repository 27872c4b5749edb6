#include "run/status_text.h"

#include "run/parameter_file_run.h"


namespace {

const char *StatusWord(FileStatus status)
{
    switch (status) {
    case FileStatus::ParameterFileOpened: return "Parameter file opened";
    case FileStatus::ParameterFileSaved: return "Parameter file saved";
    case FileStatus::CsvExportSaved: return "CSV export saved";
    case FileStatus::ChartImageSaved: return "Chart image saved";
    }
    return "";
}

} // namespace

std::string ErrorStatusText(std::string_view message) { return "ERROR:\n" + std::string(message); }

std::string FileStatusText(FileStatus status, std::string_view name)
{
    return StatusWord(status) + std::string(":\n") + std::string(name);
}

std::string CannotReadText(std::string_view name, std::string_view reason)
{
    return "cannot read " + std::string(name) + ": " + std::string(reason);
}

std::string NoCalculationModeText(std::string_view name)
{
    return std::string(name) + ' ' + NamesNoCalculationMode;
}

std::string WholeNumbersOnlyText(std::string_view quantity, std::string_view typed)
{
    std::string leftOut;
    for (const char c : typed) {
        if ((c < '0' || c > '9') && leftOut.find(c) == std::string::npos)
            leftOut += c;
    }
    if (leftOut.empty())
        return {};
    std::string quoted;
    for (const char c : leftOut)
        quoted += (quoted.empty() ? "'" : ", '") + std::string(1, c) + "'";
    return std::string(quantity) + " takes whole numbers only: " + quoted + " left out";
}
