#include "files/filesystem_sync.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Any open descriptor on a filesystem lets syncfs flush it. O_NONBLOCK: a FIFO
// that was written into must not hold the open until a writer appears.
int OpenOnFilesystem(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    // A file the owner may write but not read: its folder lies on the same
    // filesystem (a symbolic link's target may not, hence the file first).
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

void FilesystemSync::Add(const std::string &path)
{
    struct stat status {
    };
    if (::stat(path.c_str(), &status) != 0) {
        syncEverything = true;
        return;
    }
    pathOnDevice.emplace(status.st_dev, path);
}

std::string FilesystemSync::SyncAll()
{
    std::string error;
    for (const auto &[device, path] : pathOnDevice) {
        const int fd = OpenOnFilesystem(path);
        if (fd < 0) {
            syncEverything = true;
            continue;
        }
        if (::syncfs(fd) != 0 && error.empty())
            error = "cannot sync " + path + ": " + std::strerror(errno);
        ::close(fd);
    }
    if (syncEverything)
        ::sync();
    pathOnDevice.clear();
    syncEverything = false;
    return error;
}
