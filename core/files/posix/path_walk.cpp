#include "files/posix/path_walk.h"

#include "files/posix/shared_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

// The last entry of a path that ends in "/" or "." is a folder.
bool EndsAsAFolder(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    return last.empty() || last == ".";
}

} // namespace

int PathWalk::Start(const std::string &path)
{
    if (path.empty())
        return ENOENT;
    pending.clear();
    linksFollowed = 0;
    const bool absolute = path.front() == '/';
    folderText = absolute ? "/" : "";
    folderStatusKnown = false;
    Push(path);
    return OpenFolderAt(AT_FDCWD, absolute ? "/" : ".", false, folder);
}

// Puts the entries of path in front of those still to walk. A path that
// ends in "/" or "." names a folder: a last "." keeps it from naming a file.
void PathWalk::Push(const std::string &path)
{
    std::vector<std::string> entries;
    std::string::size_type start = 0;
    while (start <= path.size()) {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string component = path.substr(start, end - start);
        if (!component.empty() && component != ".")
            entries.push_back(std::move(component));
        start = end + 1;
    }
    if (EndsAsAFolder(path))
        entries.emplace_back(".");
    pending.insert(pending.end(), entries.rbegin(), entries.rend());
}

const struct stat &PathWalk::FolderStatus()
{
    if (!folderStatusKnown)
        folderStatusKnown = ::fstat(folder.Get(), &folderStatus) == 0;
    return folderStatus;
}

bool PathWalk::InSharedFolder() { return IsSharedFolder(FolderStatus()); }

std::string PathWalk::Join(const std::string &component) const
{
    if (folderText.empty())
        return component;
    return folderText.back() == '/' ? folderText + component : folderText + "/" + component;
}

// Opens the entry as the next folder; a link there is followed.
int PathWalk::EnterFolder(const std::string &component)
{
    FileDescriptor next;
    int error = OpenFolderAt(folder.Get(), component.c_str(), false, next);
    if (error == ELOOP) {
        struct stat link = {};
        if (!followLinks ||
            ::fstatat(folder.Get(), component.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(link.st_mode))
            return ELOOP;
        if (!LinksOnlyTheKernelFollows(folder.Get()))
            return FollowLink(component, link);
        error = OpenFolderAt(folder.Get(), component.c_str(), true, next);
    }
    if (error != 0)
        return error;
    folder = std::move(next);
    folderText = Join(component);
    folderStatusKnown = false;
    return 0;
}

// Goes on with the link's target instead of the link.
int PathWalk::FollowLink(const std::string &component, const struct stat &link)
{
    if (++linksFollowed > MaxLinksFollowed)
        return ELOOP;
    if (InSharedFolder() && !MayUseInSharedFolder(link, FolderStatus())) {
        refusal = "the symbolic link " + SharedFolderEntryText(Join(component), link) +
                  ", and is not followed";
        return Refused;
    }
    std::string target;
    if (int error = ReadLink(folder.Get(), component, target))
        return error;
    if (target.empty())
        return ENOENT;
    Push(target);
    if (target.front() != '/')
        return 0;
    folderText = "/";
    folderStatusKnown = false;
    return OpenFolderAt(AT_FDCWD, "/", false, folder);
}

int PathWalk::WalkFolders(const std::string &path)
{
    if (int error = Start(path))
        return error;
    while (!pending.empty()) {
        const std::string component = std::move(pending.back());
        pending.pop_back();
        if (int error = EnterFolder(component))
            return error;
    }
    return 0;
}

int PathWalk::WalkToLastEntry(const std::string &path)
{
    if (int error = Start(path))
        return error;
    for (;;) {
        if (pending.empty())
            return EISDIR;
        std::string component = std::move(pending.back());
        pending.pop_back();
        if (!pending.empty() || component == "." || component == "..") {
            if (int error = EnterFolder(component))
                return error;
            continue;
        }
        exists = ::fstatat(folder.Get(), component.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
        if (!exists && errno != ENOENT)
            return errno;
        if (exists && S_ISLNK(entry.st_mode)) {
            if (!followLinks)
                return ELOOP;
            if (!LinksOnlyTheKernelFollows(folder.Get())) {
                if (int error = FollowLink(component, entry))
                    return error;
                continue;
            }
        }
        name = std::move(component);
        return 0;
    }
}
