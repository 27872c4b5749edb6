#pragma once

#include "files/file_descriptor.h"

#include <sys/types.h>

#include <string>
#include <string_view>

// A new file in a given folder that takes its final name only when it is
// complete, so that an interrupted writer leaves no trace. Where the file
// system offers unnamed files (Linux O_TMPFILE) it has no name at all until
// then; elsewhere it lives under a short hidden name (".j6kurvex-", six
// letters, ".tmp"; never derived from the final name, which may already be
// 255 bytes long)
// that is removed again if it is not published. A kill can still leave such
// a name behind (a writer killed while its file is named, or between the two
// steps of a replacement): the file holds an exclusive lock (flock) for as
// long as its writer lives, which tells a leftover from a live writer's file
// (RemoveLeftoverTemporaries).
class TemporaryFile
{
  public:
    enum class Kind { Unnamed, Named };
    // How an unnamed file gets its name: by its descriptor where the kernel
    // allows that (root, and anyone since Linux 6.10), else (and for the rest
    // of the process) by its path below /proc/self/fd; or by that path only.
    enum class LinkRoute { DescriptorFirst, ProcessPathOnly };

    // folder stays owned by the caller and must outlive the object.
    explicit TemporaryFile(int folder, LinkRoute route = LinkRoute::DescriptorFirst);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // Creates the file with mode (less the umask); an unnamed one where
    // possible unless Named is asked for. Returns 0 or an errno value.
    int Create(mode_t mode, Kind preferred = Kind::Unnamed);

    int Descriptor() const { return file.Get(); }

    // The names temporary files take: ".j6kurvex-", six letters or digits,
    // ".tmp".
    static bool IsTemporaryName(std::string_view name);
    Kind CreatedKind() const { return temporaryName.empty() ? Kind::Unnamed : Kind::Named; }

    // Gives the file name in the folder, replacing an entry of that name
    // (replacing: one is expected there). Returns 0 or an errno value; on
    // failure the entry at name is untouched.
    int Publish(const std::string &name, bool replacing);

    // Gives the file name in the folder only where no entry has that name:
    // EEXIST, and nothing changed, where one has.
    int PublishNew(const std::string &name);

  private:
    int CreateUnnamed(mode_t mode);
    int CreateNamed(mode_t mode);
    int LinkAs(const std::string &name) const;
    int LinkUnderFreshName(std::string &name) const;

    int folder;
    LinkRoute route;
    FileDescriptor file;
    std::string temporaryName;
};
