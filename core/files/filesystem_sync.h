#pragma once

#include <map>
#include <string>
#include <sys/types.h>

// Makes many files that were written without a sync of their own durable
// together: one syncfs per filesystem they lie on, instead of an fsync per
// file (which costs more than writing a small file).
class FilesystemSync
{
  public:
    // Remembers the filesystem path lies on; a path that cannot be examined
    // makes SyncAll fall back to syncing every filesystem.
    void Add(const std::string &path);

    // Flushes each remembered filesystem to its disk. Returns an empty text on
    // success, else "cannot sync PATH: <reason>" for the first that failed.
    std::string SyncAll();

  private:
    std::map<dev_t, std::string> pathOnDevice;
    bool syncEverything = false;
};
