#pragma once

#include "app/command_line.h"
#include "platform/display_platform.h"

#include <string>

// The unattended run where there is no display: what the window program does
// for it, done without loading the window system, so that a server runs one
// file about as fast as the batch tool does. Its messages, its export and its
// exit status are the window's (see UnattendedOutcome).

// Whether the command line asks for such a run in this environment: a
// parameter file, nothing that needs the window system (--chart, --open,
// -Embedding), no argument that Qt might take for one of its own options
// (they start with "-"), and a platform that draws nowhere.
bool RunsWithoutWindowSystem(const CommandLine &command, const DisplayEnvironment &display,
                             int argc, const char *const *argv);

// Runs it and returns the program's exit status. programPath: the program
// file, whose version block names the version in the export.
int RunWithoutWindowSystem(const CommandLine &command, const std::string &programPath);
