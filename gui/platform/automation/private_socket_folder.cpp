#include "platform/automation/private_socket_folder.h"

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

FileDescriptor OpenFolder(const std::string &path, int flags)
{
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags));
}

std::optional<PrivateSocketFolder> Checked(std::string path, FileDescriptor folder, uid_t user)
{
    struct stat status {
    };
    if (!folder.IsOpen() || ::fstat(folder.Get(), &status) != 0 || !IsPrivateFolder(status, user))
        return std::nullopt;
    return PrivateSocketFolder{std::move(path), std::move(folder)};
}

} // namespace

std::optional<PrivateSocketFolder> OpenPrivateSocketFolder(const std::string &runtimeFolder,
                                                           const std::string &temporaryFolder,
                                                           uid_t user)
{
    // The runtime folder is the user's own setting: a link there is theirs.
    if (!runtimeFolder.empty() && runtimeFolder.front() == '/') {
        if (auto runtime = Checked(runtimeFolder, OpenFolder(runtimeFolder, 0), user))
            return runtime;
    }
    const std::string base = IsAbsoluteFolder(temporaryFolder) ? temporaryFolder : "/tmp";
    const std::string own = base + "/j6_kurvex-" + std::to_string(user);
    const bool made = ::mkdir(own.c_str(), kPrivateMode) == 0;
    // Opened without following a link, so the checks see the folder itself.
    FileDescriptor opened = OpenFolder(own, O_NOFOLLOW);
    // A folder made here gets its mode whatever the umask took away; one that
    // was there must already be private.
    if (made && opened.IsOpen())
        ::fchmod(opened.Get(), kPrivateMode);
    return Checked(own, std::move(opened), user);
}

std::optional<PrivateSocketFolder> OpenPrivateSocketFolder()
{
    return OpenPrivateSocketFolder(EnvironmentValue("XDG_RUNTIME_DIR"), EnvironmentValue("TMPDIR"),
                                   ::geteuid());
}
