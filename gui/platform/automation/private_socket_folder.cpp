#include "platform/automation/private_socket_folder.h"

#include "files/file_descriptor.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateMode = 0700;

bool IsPrivateFolder(const struct stat &folder, uid_t user)
{
    return S_ISDIR(folder.st_mode) && folder.st_uid == user &&
           (folder.st_mode & 07777) == kPrivateMode;
}

bool IsAbsoluteFolder(const std::string &path)
{
    struct stat folder {
    };
    return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &folder) == 0 &&
           S_ISDIR(folder.st_mode);
}

std::string EnvironmentValue(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::optional<std::string> PrivateSocketFolder(const std::string &runtimeFolder,
                                               const std::string &temporaryFolder, uid_t user)
{
    struct stat folder {
    };
    if (!runtimeFolder.empty() && runtimeFolder.front() == '/' &&
        ::stat(runtimeFolder.c_str(), &folder) == 0 && IsPrivateFolder(folder, user))
        return runtimeFolder;
    const std::string base = IsAbsoluteFolder(temporaryFolder) ? temporaryFolder : "/tmp";
    const std::string own = base + "/j6_kurvex-" + std::to_string(user);
    const bool made = ::mkdir(own.c_str(), kPrivateMode) == 0;
    // Opened without following a link, so the checks see the folder itself.
    const FileDescriptor opened(
        ::open(own.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!opened.IsOpen())
        return std::nullopt;
    // A folder made here gets its mode whatever the umask took away; one that
    // was there must already be private.
    if (made)
        ::fchmod(opened.Get(), kPrivateMode);
    if (::fstat(opened.Get(), &folder) == 0 && IsPrivateFolder(folder, user))
        return own;
    return std::nullopt;
}

std::optional<std::string> PrivateSocketFolder()
{
    return PrivateSocketFolder(EnvironmentValue("XDG_RUNTIME_DIR"), EnvironmentValue("TMPDIR"),
                               ::geteuid());
}
