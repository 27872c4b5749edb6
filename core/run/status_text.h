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

// A whole-number cell that did not take what was typed into it, said as the
// key is refused: "acceleration takes whole numbers only: 'e' left out", each
// character left out once, in the order typed ("'e', '.' left out"). Empty
// when typed holds digits only.
std::string WholeNumbersOnlyText(std::string_view quantity, std::string_view typed);
