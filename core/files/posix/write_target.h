#pragma once

#include "files/file_descriptor.h"

#include <sys/stat.h>

#include <string>

// The directory entry a whole-file write lands on: the folder holding it, its
// name there and what is there now. The path is walked here one entry at a
// time, symbolic links resolved as the kernel resolves them (the whole chain,
// relative targets against the link's folder), so that the file they point at
// can be replaced while the links stay links.
//
// Shared folders (sticky and writable by everyone, like /tmp) get the
// kernel's protections whatever the machine's settings: a link there is
// followed only when it belongs to this user or to the folder's owner, and
// an entry there that belongs to neither is not written at all (Refused).
struct WriteTarget {
    // Not an errno value: the walk refused a link or the entry of a shared
    // folder; refusal says why.
    static constexpr int Refused = -2;

    // The path as the caller gave it, for messages.
    std::string path;
    // Open on the folder (read access where allowed, else search only).
    FileDescriptor folder;
    // The entry's name inside folder, never empty, "." or "..".
    std::string name;
    bool exists = false;
    // The entry itself (not followed) when exists. It is a symbolic link only
    // where the kernel must resolve it (the per-process links below /proc,
    // such as /dev/stdout's target), which a path walk cannot.
    struct stat entry = {};
    // The folder is shared: a file there with other links is not written in
    // place, as someone else may have made the link.
    bool inSharedFolder = false;
    // Why the walk was refused, for "cannot write PATH: <refusal>"; a
    // writer may put its own refusals here too.
    std::string refusal;

    // Resolves path. followLinks false refuses a symbolic link at the file or
    // at any folder on the way with ELOOP. Returns 0, an errno value or
    // Refused.
    static int Resolve(const std::string &path, bool followLinks, WriteTarget &target);

    // Opens the folder at path as Resolve opens the folder of a file:
    // symbolic links followed (the folder's own included, with the same
    // protections) or refused with ELOOP, for reading where allowed, else for
    // searching. Returns 0, an errno value or Refused (refusal, when given,
    // then says why).
    static int OpenFolder(const std::string &path, bool followLinks, FileDescriptor &folder,
                          std::string *refusal = nullptr);
};
