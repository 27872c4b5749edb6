/*
 * Builds the status field's texts by joining strings into a new one, so no result refers to its
 * arguments' memory. Names and reasons are inserted unquoted, and callers that want quotes add
 * them first.
 */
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
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new status lacks its text.
    return "";
}

} // namespace

const char *const ExportNeedsCalculation =
    "nothing exported: the table has changed since its last calculation, or was never "
    "calculated; press CALC first";

std::string ErrorStatusText(std::string_view message) { return "ERROR:\n" + std::string(message); }

std::string FileStatusText(FileStatus status, std::string_view name)
{
    // One operand here must be a std::string, because + cannot join two C strings.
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

std::string UnsavedChangesText(std::string_view name, TableReplacement replacement)
{
    // Closing is the starting value, so a replacement without its own test below reads as closing.
    const char *before = "closing";
    if (replacement == TableReplacement::OpeningAnotherFile)
        before = "opening another file";
    if (replacement == TableReplacement::SwitchingMode)
        before = "switching the mode";
    return "The table differs from the parameter file\n" + std::string(name) +
           "\n\nSave the changes before " + before + "?";
}
