#include "files/posix/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>
#include <string_view>

namespace {

constexpr int NameAttempts = 100;
// A name no one gives a file of their own: the removal of leftovers deletes
// what bears it.
constexpr std::string_view NamePrefix = ".j6kurvex-";
constexpr std::size_t NameLetters = 6;
constexpr std::string_view NameSuffix = ".tmp";
constexpr std::string_view Letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string FreshName()
{
    thread_local std::minstd_rand random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    std::string name(NamePrefix);
    for (std::size_t i = 0; i < NameLetters; ++i)
        name += Letters[pick(random)];
    name += NameSuffix;
    return name;
}

// A file system that keeps no locks (an NFS mount without its lock service):
// the file goes unlocked, and the removal of leftovers, which cannot lock it
// either, leaves it alone.
bool LocksUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

// The lock that tells a live writer's file from a leftover. The removal of
// leftovers holds it for a moment; anyone who holds it for longer (a named
// file can be opened by whoever may read it) makes the writer give up
// (EWOULDBLOCK) rather than wait for ever.
int Lock(int descriptor)
{
    constexpr int Attempts = 1000;
    constexpr timespec Pause = {0, 1000 * 1000};
    for (int attempt = 0; attempt < Attempts;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return LocksUnsupported(errno) ? 0 : errno;
        ++attempt;
        ::nanosleep(&Pause, nullptr);
    }
    return EWOULDBLOCK;
}

// The name still names the file: the removal of leftovers may have taken it
// between its creation and its lock.
bool StillNamed(int folder, const std::string &name, int descriptor)
{
    struct stat named = {};
    struct stat opened = {};
    return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(descriptor, &opened) == 0 && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

// An unnamed file can be linked into its folder by the kernel's view of the
// descriptor under /proc without any privilege (linkat with AT_EMPTY_PATH
// needs CAP_DAC_READ_SEARCH); without /proc the named kind is used.
bool ProcessDescriptorsVisible()
{
    static const bool visible = ::access("/proc/self/fd", X_OK) == 0;
    return visible;
}

bool UnnamedFilesUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

TemporaryFile::TemporaryFile(int folder, LinkRoute route) : folder(folder), route(route) {}

TemporaryFile::~TemporaryFile()
{
    if (!temporaryName.empty())
        ::unlinkat(folder, temporaryName.c_str(), 0);
}

int TemporaryFile::Create(mode_t mode, Kind preferred)
{
#ifdef O_TMPFILE
    if (preferred == Kind::Unnamed && ProcessDescriptorsVisible()) {
        const int error = CreateUnnamed(mode);
        if (!UnnamedFilesUnsupported(error))
            return error;
    }
#endif
    return CreateNamed(mode);
}

int TemporaryFile::CreateUnnamed(mode_t mode)
{
#ifdef O_TMPFILE
    const int descriptor = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor < 0)
        return errno;
    file = FileDescriptor(descriptor);
    return Lock(descriptor);
#else
    (void)mode;
    return EOPNOTSUPP;
#endif
}

int TemporaryFile::CreateNamed(mode_t mode)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        std::string name = FreshName();
        FileDescriptor created(::openat(
            folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (created.IsOpen()) {
            if (int error = Lock(created.Get())) {
                ::unlinkat(folder, name.c_str(), 0);
                if (error == EWOULDBLOCK) // held by someone else: another name
                    continue;
                return error;
            }
            if (!StillNamed(folder, name, created.Get()))
                continue;
            file = std::move(created);
            temporaryName = std::move(name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int TemporaryFile::LinkAs(const std::string &name) const
{
#ifdef AT_EMPTY_PATH
    // Linking the descriptor itself spares the kernel the walk through /proc.
    // Root may, and since Linux 6.10 anyone may for a file they opened; where
    // it is refused (ENOENT, or EINVAL on old kernels) the link goes through
    // /proc, and the answer holds for the rest of the process.
    static std::atomic<bool> emptyPathRefused{false};
    if (route == LinkRoute::DescriptorFirst && !emptyPathRefused.load(std::memory_order_relaxed)) {
        if (::linkat(file.Get(), "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT && errno != EINVAL)
            return errno;
    }
#endif
    char source[32];
    std::snprintf(source, sizeof source, "/proc/self/fd/%d", file.Get());
    if (::linkat(AT_FDCWD, source, folder, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return errno;
#ifdef AT_EMPTY_PATH
    if (route == LinkRoute::DescriptorFirst)
        emptyPathRefused.store(true, std::memory_order_relaxed);
#endif
    return 0;
}

int TemporaryFile::LinkUnderFreshName(std::string &name) const
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        name = FreshName();
        const int error = LinkAs(name);
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int TemporaryFile::Publish(const std::string &name, bool replacing)
{
    if (CreatedKind() == Kind::Named) {
        if (::renameat(folder, temporaryName.c_str(), folder, name.c_str()) != 0)
            return errno;
        temporaryName.clear();
        return 0;
    }
    // A new file takes its name in one step. Replacing needs a name for the
    // new file first, as no call links over an existing entry: the rename
    // follows at once, so that a kill between the two calls is the only way
    // to leave that name behind.
    if (!replacing) {
        const int error = LinkAs(name);
        if (error != EEXIST)
            return error;
    }
    std::string linked;
    if (int linkError = LinkUnderFreshName(linked))
        return linkError;
    if (::renameat(folder, linked.c_str(), folder, name.c_str()) != 0) {
        const int renameError = errno;
        ::unlinkat(folder, linked.c_str(), 0);
        return renameError;
    }
    return 0;
}

bool TemporaryFile::IsTemporaryName(std::string_view name)
{
    if (name.size() != NamePrefix.size() + NameLetters + NameSuffix.size() ||
        name.substr(0, NamePrefix.size()) != NamePrefix ||
        name.substr(NamePrefix.size() + NameLetters) != NameSuffix)
        return false;
    const std::string_view letters = name.substr(NamePrefix.size(), NameLetters);
    return letters.find_first_not_of(Letters) == std::string_view::npos;
}

int TemporaryFile::PublishNew(const std::string &name)
{
    if (CreatedKind() == Kind::Unnamed)
        return LinkAs(name);
    if (::linkat(folder, temporaryName.c_str(), folder, name.c_str(), 0) != 0)
        return errno;
    ::unlinkat(folder, temporaryName.c_str(), 0);
    temporaryName.clear();
    return 0;
}
