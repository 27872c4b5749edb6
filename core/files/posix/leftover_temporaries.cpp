/*
 * Sweeps a folder in two passes: the names are gathered first, and each file is then opened,
 * locked and unlinked, so nothing is removed while the listing is still being read. A file that
 * fails a check on the way is skipped, and no error reaches the caller. The once-only variant puts
 * a process-wide record of folders in front of the same sweep.
 */
#include "files/posix/leftover_temporaries.h"

#include "files/file_descriptor.h"
#include "files/posix/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> TemporaryNames(int folder)
{
    std::vector<std::string> names;
    // A listing of its own: the caller keeps its descriptor.
    const int descriptor = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *listing = descriptor >= 0 ? ::fdopendir(descriptor) : nullptr;
    if (listing == nullptr) {
        // fdopendir takes the descriptor over only when it succeeds; after that closedir closes
        // it.
        if (descriptor >= 0)
            ::close(descriptor);
        return names;
    }
    while (const dirent *entry = ::readdir(listing)) {
        if (TemporaryFile::IsTemporaryName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return names;
}

// A shared lock is enough to tell: a live writer holds its exclusive one.
// The file stays open, and locked, until the name is gone.
void RemoveIfLeftOver(int folder, const std::string &name)
{
    const FileDescriptor file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened = {};
    if (!file.IsOpen() || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != ::geteuid() || ::flock(file.Get(), LOCK_SH | LOCK_NB) != 0)
        return;
    // The name may have passed to another file since the open, so it is removed only if it still
    // leads to the locked inode.
    struct stat named = {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlinkat(folder, name.c_str(), 0);
}

} // namespace

void RemoveLeftoverTemporaries(int folder)
{
    for (const std::string &name : TemporaryNames(folder))
        RemoveIfLeftOver(folder, name);
}

void RemoveLeftoverTemporariesOnce(int folder)
{
    static std::mutex sweptMutex;
    static std::set<std::pair<dev_t, ino_t>> swept;
    struct stat status = {};
    if (::fstat(folder, &status) != 0)
        return;
    {
        const std::lock_guard<std::mutex> lock(sweptMutex);
        // Recorded before the sweep, which runs outside the mutex: a second caller returns at
        // once, even while the first still sweeps.
        if (!swept.emplace(status.st_dev, status.st_ino).second)
            return;
    }
    RemoveLeftoverTemporaries(folder);
}
