#pragma once

#include "files/windows/file_handle.h"

#include <string>

// A new file in a given folder that takes its final name only when it is
// complete. It lives under a short name ("~j6", six letters and ".tmp", the
// way Windows programs name their temporary files, never derived from the
// final name) and stays marked for deletion while it is written, so
// that a writer killed half way leaves nothing behind: the system removes it
// with the last handle. The mark comes off just before the file takes its
// name.
class TemporaryFile
{
  public:
    // folder: the folder's path as it is joined to a name ("" for the
    // current folder, "C:" for the current folder of drive C).
    explicit TemporaryFile(std::wstring folder);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // Returns ERROR_SUCCESS or the error that kept the file from being made.
    DWORD Create();
    HANDLE Handle() const { return file.Get(); }

    // Closes the file and gives it the name target. replacing: the file there
    // is replaced as ReplaceFileW replaces it (its attributes, security and
    // other streams kept), or where the file system cannot, renamed over it;
    // otherwise an entry that holds the name is ERROR_ALREADY_EXISTS and
    // stays as it is, and Publish may be called again to replace it. Returns
    // ERROR_SUCCESS or the error; on failure the file is removed with the
    // object and the entry at target is untouched.
    DWORD Publish(const std::wstring &target, bool replacing);

  private:
    DWORD MarkForDeletion(bool marked) const;

    std::wstring folder;
    std::wstring path;
    FileHandle file;
    bool published = false;
};

// folder and name joined with a backslash where the folder needs one.
std::wstring JoinedPath(const std::wstring &folder, const std::wstring &name);
