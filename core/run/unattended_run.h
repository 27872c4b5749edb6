#pragma once

#include "run/unattended_outcome.h"

#include <string>

// The unattended run of one parameter file where no window is involved: read
// the file, keep the export off it, calculate, write the export and judge the
// run as the window judges its own (JudgeUnattendedExport). The program
// without a display on POSIX systems and the Windows program run it alike.
// exportFile empty: none was given. programPath: the program file, whose
// version the export names. Writes nothing else and prints nothing: the
// outcome's problem is for the caller to print.
UnattendedOutcome RunUnattendedExport(const std::string &parameterFile,
                                      const std::string &exportFile, char decimalSeparator,
                                      const std::string &programPath);
