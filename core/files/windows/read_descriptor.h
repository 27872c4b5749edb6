#pragma once

#include <string>

// Opens path for reading, as the C runtime's descriptor, when it names a
// regular file (links followed). Other programs may go on writing, renaming
// or deleting the file meanwhile, as they may on Linux. Devices, pipes and
// folders are not opened: a pipe could wait for a writer, a device never
// end. Returns -1 and, when problem is given, why: the text Linux gives for
// the error, or "not a regular file". (Kept apart from regular_file.h, whose
// ReadFile would meet the system's function of that name.)
int OpenReadDescriptor(const std::string &path, std::string *problem);
