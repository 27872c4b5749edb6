#pragma once

#include <string>
#include <string_view>

// The texts of the main window's status field, which every front end shows
// alike. The names and messages go in as they are given, byte for byte.

// A refused calculation or cell input, shown white on red: "ERROR:", a line
// break and the message.
std::string ErrorStatusText(std::string_view message);

// A file the program read or wrote at the user's request.
enum class FileStatus { ParameterFileOpened, ParameterFileSaved, CsvExportSaved, ChartImageSaved };

// "Parameter file opened:", a line break and the file's name; likewise
// "Parameter file saved", "CSV export saved" and "Chart image saved".
std::string FileStatusText(FileStatus status, std::string_view name);

// A parameter file that cannot be read: "cannot read NAME: REASON".
std::string CannotReadText(std::string_view name, std::string_view reason);

// A parameter file that names no mode, so there is nothing to calculate:
// "NAME names no calculation mode (CalcMode 1 or 2)".
std::string NoCalculationModeText(std::string_view name);

// Said instead of an export while the table has no calculation of its own:
// it was never calculated, or it changed since.
extern const char *const ExportNeedsCalculation;

// What would take the place of a table that differs from its parameter file.
enum class TableReplacement { Closing, OpeningAnotherFile, SwitchingMode };

// The question before that: "The table differs from the parameter file",
// the file's name, and "Save the changes before closing?" (or "before
// opening another file?", "before switching the mode?").
std::string UnsavedChangesText(std::string_view name, TableReplacement replacement);
