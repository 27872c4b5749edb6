#pragma once

#include "files/file_writer.h"

#include <map>
#include <string>
#include <sys/types.h>

// The filesystems a run wrote many files to without syncing them, one path on
// each: the run makes them durable together at its end, and remembers no more
// than one path per filesystem whatever the number of files.
class OutputFilesystems
{
  public:
    // Remembers the filesystem of the file at path (through links).
    void Add(const std::string &path);

    // Syncs each remembered filesystem (SyncFileSystems).
    FileWriteResult SyncAll() const;

  private:
    std::map<dev_t, std::string> pathOnDevice;
    // A path that could not be examined: handed to the sync as it is, which
    // then reports it.
    std::string unexamined;
};
