#pragma once

#include <string>
#include <string_view>

// The one way the program writes a whole file (exports, parameter files, chart
// images, the registration file, batch results), keeping what a user expects
// of the path: the old file or the new one, never half of either.
struct FileWriteOptions {
    // false: the file is still replaced whole, but not synced to disk; the
    // caller makes a batch of files durable together afterwards.
    bool sync = true;
    // false: a symbolic link at the file or at its folder is refused instead of
    // written through (files kept in the user's own data folder).
    bool followLinks = true;
};

struct FileWriteResult {
    bool ok = false;
    // Empty when ok; otherwise "cannot write PATH: <reason>" or "PATH is read-only".
    std::string error;
};

FileWriteResult WriteWholeFile(const std::string &path, std::string_view bytes,
                               const FileWriteOptions &options = {});
