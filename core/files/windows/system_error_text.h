#pragma once

#include <windows.h>

#include <string>

// Newer than the system headers of Debian's mingw-w64.
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif

// A Windows error code (GetLastError) as the reason a message gives: the
// C library's text on Linux for the errors both systems know ("No such file
// or directory", "Permission denied", "Is a directory", ...), so that a
// script reads the same words on both; the system's own text otherwise.
std::string SystemErrorText(DWORD error);

// Another process holds the file open and denies the access asked for.
bool IsInUseByAnotherProgram(DWORD error);
