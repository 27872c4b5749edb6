#pragma once

#include "files/file_descriptor.h"

#include <sys/stat.h>

#include <string>

// The directory entry a whole-file write lands on: the folder holding it, its
// name there and what is there now. Symbolic links at the path are resolved
// here (the whole chain, relative targets against the link's folder) so that
// the file they point at can be replaced while the links stay links.
struct WriteTarget {
    // Open on the folder (read access where allowed, else search only).
    FileDescriptor folder;
    // The entry's name inside folder, never empty, "." or "..".
    std::string name;
    bool exists = false;
    // The entry itself (not followed) when exists. It is a symbolic link only
    // where the kernel must resolve it (the per-process links below /proc,
    // such as /dev/stdout's target), which a path walk cannot.
    struct stat entry = {};

    // Resolves path. followLinks false refuses a symbolic link at the file or
    // at any folder on the way with ELOOP. Returns 0 or an errno value.
    static int Resolve(const std::string &path, bool followLinks, WriteTarget &target);

    // Opens the folder at path as Resolve opens the folder of a file:
    // symbolic links followed (the folder's own included) or refused with
    // ELOOP, for reading where allowed, else for searching. Returns 0 or an
    // errno value.
    static int OpenFolder(const std::string &path, bool followLinks, FileDescriptor &folder);
};
