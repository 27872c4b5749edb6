#include "files/write_target.h"

#include "files/path_parts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#ifdef __linux__
#include <sys/vfs.h>
#endif

namespace {

// As the kernel's own limit on the links in one path.
constexpr int MaxLinksFollowed = 40;

#ifdef O_PATH
constexpr int SearchOnly = O_PATH;
#else
constexpr int SearchOnly = O_RDONLY;
#endif

// A folder is opened for reading where allowed, so that it can be synced;
// one the process may only pass through is opened for searching.
int OpenFolderAt(int base, const char *path, bool followLink, FileDescriptor &folder)
{
    const int flags = O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    int descriptor = ::openat(base, path, O_RDONLY | flags);
    if (descriptor < 0 && errno == EACCES)
        descriptor = ::openat(base, path, SearchOnly | flags);
    if (descriptor < 0) {
        const int error = errno;
        struct stat entry = {};
        // A link opened with O_NOFOLLOW | O_DIRECTORY answers "not a folder".
        if (!followLink && error == ENOTDIR &&
            ::fstatat(base, path, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode))
            return ELOOP;
        return error;
    }
    folder = FileDescriptor(descriptor);
    return 0;
}

// Walks the folders one at a time so that none of them can be a link.
int OpenFolderWithoutLinks(const std::string &path, FileDescriptor &folder)
{
    if (int error = OpenFolderAt(AT_FDCWD, path[0] == '/' ? "/" : ".", false, folder))
        return error;
    std::string::size_type start = 0;
    while (start < path.size()) {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".")
            continue;
        FileDescriptor next;
        if (int error = OpenFolderAt(folder.Get(), component.c_str(), false, next))
            return error;
        folder = std::move(next);
    }
    return 0;
}

// The links below /proc name open files of a process, not paths (a pipe's
// reads "pipe:[1234]"): only the kernel can follow them.
bool LinksOnlyTheKernelFollows(int folder)
{
#ifdef __linux__
    constexpr long ProcFileSystem = 0x9fa0;
    struct statfs fileSystem = {};
    return ::fstatfs(folder, &fileSystem) == 0 && fileSystem.f_type == ProcFileSystem;
#else
    (void)folder;
    return false;
#endif
}

int ReadLink(int folder, const std::string &name, std::string &target)
{
    std::string buffer(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
    if (length < 0)
        return errno;
    if (static_cast<std::size_t>(length) == buffer.size())
        return ENAMETOOLONG;
    buffer.resize(static_cast<std::size_t>(length));
    target = std::move(buffer);
    return 0;
}

// A path ending in "/", "." or ".." names a folder, never a file to write.
int RefuseFolderPath(int base, const std::string &path)
{
    struct stat entry = {};
    if (::fstatat(base, path.c_str(), &entry, 0) != 0)
        return errno;
    return S_ISDIR(entry.st_mode) ? EISDIR : ENOTDIR;
}

} // namespace

int WriteTarget::Resolve(const std::string &path, bool followLinks, WriteTarget &target)
{
    if (path.empty())
        return ENOENT;
    std::string current = path;
    FileDescriptor base;
    for (int linksFollowed = 0;;) {
        const int baseFolder = base.IsOpen() ? base.Get() : AT_FDCWD;
        PathParts parts = SplitAtLastSlash(current);
        if (parts.name.empty() || parts.name == "." || parts.name == "..")
            return RefuseFolderPath(baseFolder, current);
        FileDescriptor folder;
        const int error = followLinks ? OpenFolderAt(baseFolder, parts.folder.c_str(), true, folder)
                                      : OpenFolderWithoutLinks(parts.folder, folder);
        if (error != 0)
            return error;
        struct stat entry = {};
        const bool exists =
            ::fstatat(folder.Get(), parts.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
        if (!exists && errno != ENOENT)
            return errno;
        if (exists && S_ISLNK(entry.st_mode)) {
            if (!followLinks || ++linksFollowed > MaxLinksFollowed)
                return ELOOP;
            if (!LinksOnlyTheKernelFollows(folder.Get())) {
                if (int readError = ReadLink(folder.Get(), parts.name, current))
                    return readError;
                base = std::move(folder);
                continue;
            }
        }
        target.folder = std::move(folder);
        target.name = std::move(parts.name);
        target.exists = exists;
        target.entry = entry;
        return 0;
    }
}

int WriteTarget::OpenFolder(const std::string &path, bool followLinks, FileDescriptor &folder)
{
    if (path.empty())
        return ENOENT;
    return followLinks ? OpenFolderAt(AT_FDCWD, path.c_str(), true, folder)
                       : OpenFolderWithoutLinks(path, folder);
}
