#pragma once

#include <cstddef>
#include <string>

// The one way the program reads a whole input file (a parameter file), so
// that every read ends, soon:
// - only a regular file is read (links followed); a FIFO, a device or a
//   folder is refused before the first byte, since reading it could wait for
//   a writer or never end;
// - a file over SmallFileLimit is refused: whatever its size says (files of
//   /proc say 0, sparse files say anything), the read stops at the limit;
// - InterruptFileReads() ends a read in progress at once.

// 16 MiB. A parameter file holds a few hundred bytes; this is far beyond any
// that a person or a program writes, and reads in a few milliseconds.
constexpr std::size_t SmallFileLimit = 16 * 1024 * 1024;

struct SmallFile {
    bool ok = false;
    // The file's bytes, when ok.
    std::string bytes;
    // Why it was not read, when not ok: the system's text ("No such file or
    // directory", "Is a directory", "Permission denied", ...), "not a regular
    // file", "larger than 16 MiB, far more than any parameter file holds" or
    // "interrupted".
    std::string problem;
};

SmallFile ReadSmallFile(const std::string &path);

// Ends every read of ReadSmallFile in progress (at its next chunk, or at once
// where the system call waits and the signal that called this interrupts it)
// and refuses every later one with "interrupted", until AllowFileReads().
// Safe to call from a signal handler: a process asked to stop by SIGTERM or
// SIGINT stops reading at once.
void InterruptFileReads() noexcept;
void AllowFileReads() noexcept;
