#include "files/file_writer.h"

#include "files/broken_pipe_signal.h"
#include "files/file_descriptor.h"
#include "files/posix/kept_attributes.h"
#include "files/posix/leftover_temporaries.h"
#include "files/posix/temporary_file.h"
#include "files/posix/write_target.h"
#include "files/run_file_plan.h"
#include "text/message_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Not errno values: reported as "PATH is read-only", and as the refusal of
// the run's plan (WriteTarget::refusal).
constexpr int ReadOnlyFile = -1;
constexpr int InputClash = -3;
// Not reported: the new file cannot keep what the replaced one has.
constexpr int CannotKeep = -4;
constexpr mode_t AnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t PermissionBits = 07777;
constexpr std::size_t ComparedChunk = 64 * 1024;

FileWriteResult Outcome(const std::string &path, int error, const std::string &refusal = {})
{
    if (error == 0)
        return {true, {}};
    if (error == ReadOnlyFile)
        return {false, QuotedName(path) + " is read-only"};
    if (error == WriteTarget::Refused)
        return WriteFailure(path, refusal);
    if (error == InputClash)
        return {false, refusal};
    return WriteFailure(path, std::strerror(error));
}

int WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int SyncFile(int descriptor, const FileWriteOptions &options)
{
    return !options.sync || ::fsync(descriptor) == 0 ? 0 : errno;
}

// A folder opened for searching only, or one on a file system that does not
// sync folders, cannot be synced; its new entry is then as durable as the
// file system makes it.
int SyncFolder(int folder, const FileWriteOptions &options)
{
    if (!options.sync || ::fsync(folder) == 0 || errno == EBADF || errno == EINVAL)
        return 0;
    return errno;
}

// Overwriting in place must not run out of space half way: the blocks the
// new content needs beyond the file's own must be free, and where the file
// system can reserve them they are reserved before the first byte changes.
int EnsureFreeSpace(int descriptor, const struct stat &file, std::size_t size)
{
    const auto allocated = static_cast<unsigned long long>(file.st_blocks) * 512;
    if (size <= allocated)
        return 0;
    struct statvfs fileSystem = {};
    if (::fstatvfs(descriptor, &fileSystem) != 0)
        return errno;
    const unsigned long long available =
        static_cast<unsigned long long>(fileSystem.f_bavail) * fileSystem.f_frsize;
    if (size - allocated > available)
        return ENOSPC;
#ifdef FALLOC_FL_KEEP_SIZE
    if (::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
#endif
    return 0;
}

// The new bytes go over the old ones before the file is cut to their length:
// a crash half way leaves the old file's tail behind the new bytes rather
// than an empty or short file.
int WriteInPlace(int descriptor, const struct stat &file, std::string_view bytes,
                 const FileWriteOptions &options)
{
    if ((file.st_mode & AnyWriteBit) == 0)
        return ReadOnlyFile;
    if (int error = EnsureFreeSpace(descriptor, file, bytes.size()))
        return error;
    if (int error = WriteAll(descriptor, bytes))
        return error;
    if (::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0)
        return errno;
    return SyncFile(descriptor, options);
}

// The FIFO was opened without blocking so that a missing reader is refused
// at once; writes block again, so that a slow reader gets every byte. A
// reader that goes away fails the write (EPIPE) rather than ending the
// program.
int WriteIntoStream(int descriptor, std::string_view bytes)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return errno;
    const HeldBrokenPipeSignal held;
    return WriteAll(descriptor, bytes);
}

// Paths can change between the run's plan and the write: the file about to
// be written is asked about once more, and one of the run's inputs is
// refused as the plan refuses it.
int RefuseInput(WriteTarget &target, const struct stat &file, const FileWriteOptions &options)
{
    if (options.plan == nullptr)
        return 0;
    std::optional<std::string> clash =
        options.plan->InputClash(file.st_dev, file.st_ino, target.path);
    if (!clash)
        return 0;
    target.refusal = std::move(*clash);
    return InputClash;
}

// Writes into the entry as it is: a device or FIFO, a file reached through a
// link only the kernel follows, or a file that cannot be replaced.
int WriteIntoEntry(WriteTarget &target, std::string_view bytes, const FileWriteOptions &options)
{
    const int follow = S_ISLNK(target.entry.st_mode) ? 0 : O_NOFOLLOW;
    FileDescriptor file(::openat(target.folder.Get(), target.name.c_str(),
                                 O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | follow));
    if (!file.IsOpen())
        return errno;
    struct stat opened = {};
    if (::fstat(file.Get(), &opened) != 0)
        return errno;
    if (int clash = RefuseInput(target, opened, options))
        return clash;
    if (S_ISREG(opened.st_mode))
        return WriteInPlace(file.Get(), opened, bytes, options);
    return WriteIntoStream(file.Get(), bytes);
}

int Fill(TemporaryFile &temporary, std::string_view bytes, const FileWriteOptions &options)
{
    if (int error = WriteAll(temporary.Descriptor(), bytes))
        return error;
    return SyncFile(temporary.Descriptor(), options);
}

// Fills the new file and gives it its name; the error of the publishing
// itself is returned as it is, so that the caller can tell it apart.
int FillAndPublish(TemporaryFile &temporary, const WriteTarget &target, std::string_view bytes,
                   const FileWriteOptions &options)
{
    if (int error = Fill(temporary, bytes, options))
        return error;
    return temporary.Publish(target.name, target.exists);
}

// The access control list and the user's extended attributes of the file
// replaced (KeptAttributes). A file this process cannot read, or whose
// attributes cannot be read or set, cannot hand them on: CannotKeep.
int TakeOverAttributes(int descriptor, const WriteTarget &target)
{
    const FileDescriptor original(
        ::openat(target.folder.Get(), target.name.c_str(),
                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!original.IsOpen())
        return CannotKeep;
    return CopyKeptAttributes(original.Get(), descriptor) == 0 ? 0 : CannotKeep;
}

// Owner and group first: changing them clears set-user-ID bits. Then the
// access control list, which sets the group's bits to its mask. The new file
// was created with the old one's permission bits, which the umask may have
// narrowed.
int TakeOverOwnerAndMode(int descriptor, const WriteTarget &target)
{
    const struct stat &original = target.entry;
    struct stat created = {};
    if (::fstat(descriptor, &created) != 0)
        return errno;
    if ((created.st_uid != original.st_uid || created.st_gid != original.st_gid) &&
        ::fchown(descriptor, original.st_uid, original.st_gid) != 0)
        return errno == EPERM ? CannotKeep : errno;
    if (int error = TakeOverAttributes(descriptor, target))
        return error;
    if (::fstat(descriptor, &created) != 0)
        return errno;
    if ((created.st_mode & PermissionBits) == (original.st_mode & PermissionBits))
        return 0;
    return ::fchmod(descriptor, original.st_mode & PermissionBits) == 0 ? 0 : errno;
}

// Whoever may replace the file through its folder must still be allowed to
// write the file itself. Its owner may when the owner's write bit is set, and
// root always may: only others need to ask.
int CheckFileWritable(const WriteTarget &target)
{
    const uid_t user = ::geteuid();
    if (user == 0 || (user == target.entry.st_uid && (target.entry.st_mode & S_IWUSR) != 0))
        return 0;
    return ::faccessat(target.folder.Get(), target.name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool HoldsExactly(const WriteTarget &target, std::string_view bytes)
{
    if (static_cast<std::size_t>(target.entry.st_size) != bytes.size())
        return false;
    FileDescriptor file(::openat(target.folder.Get(), target.name.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen())
        return false;
    std::string chunk(std::min(ComparedChunk, bytes.size()) + 1, '\0');
    for (;;) {
        const ssize_t count = ::read(file.Get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count == 0 && bytes.empty();
        const auto length = static_cast<std::size_t>(count);
        if (length > bytes.size() || bytes.compare(0, length, chunk.data(), length) != 0)
            return false;
        bytes.remove_prefix(length);
    }
}

// A file with other names (hard links) is written in place for all of them;
// but in a shared folder anyone may have made the link, to any file of the
// user's: there the name is replaced and the other names keep the old file.
bool WritesInPlaceForAllNames(const WriteTarget &target)
{
    return target.entry.st_nlink > 1 && !target.inSharedFolder;
}

// Where a new file cannot take the old one's place, the old one is written
// in place, unless it has other names in a shared folder: then the reason
// stands.
int WriteInPlaceInstead(WriteTarget &target, std::string_view bytes,
                        const FileWriteOptions &options, int reason)
{
    if (target.entry.st_nlink > 1 && target.inSharedFolder)
        return reason;
    return WriteIntoEntry(target, bytes, options);
}

int ReplaceRegularFile(WriteTarget &target, std::string_view bytes, const FileWriteOptions &options)
{
    if ((target.entry.st_mode & AnyWriteBit) == 0)
        return ReadOnlyFile;
    if (int error = CheckFileWritable(target))
        return error;
    if (WritesInPlaceForAllNames(target))
        return WriteIntoEntry(target, bytes, options);
    // The new file is its owner's alone until it has the old one's owner,
    // access control list and mode: no one else can open it meanwhile.
    TemporaryFile temporary(target.folder.Get());
    int error = temporary.Create(S_IRUSR | S_IWUSR);
    if (error == EACCES || error == EPERM) // a folder that takes no new file
        return WriteInPlaceInstead(target, bytes, options, error);
    if (error == 0)
        error = TakeOverOwnerAndMode(temporary.Descriptor(), target);
    // An owner or group this process may not give away, or attributes it
    // cannot hand on.
    if (error == CannotKeep)
        return WriteInPlaceInstead(target, bytes, options, EPERM);
    if (error == 0)
        error = FillAndPublish(temporary, target, bytes, options);
    if (error == EBUSY) // a file mounted over: only its content can change
        return WriteInPlaceInstead(target, bytes, options, error);
    return error != 0 ? error : SyncFolder(target.folder.Get(), options);
}

// The mode fopen gives a new file: the umask (or a default ACL) applies.
constexpr mode_t NewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

// Creates the file whole and then gives it its name. An entry that took the
// name meanwhile is replaced (replaceAppeared) or refused with EEXIST.
int CreateWhole(int folder, const std::string &name, std::string_view bytes,
                const FileWriteOptions &options, bool replaceAppeared)
{
    TemporaryFile temporary(folder);
    int error = temporary.Create(NewFileMode);
    if (error == 0)
        error = Fill(temporary, bytes, options);
    if (error == 0)
        error = replaceAppeared ? temporary.Publish(name, false) : temporary.PublishNew(name);
    return error != 0 ? error : SyncFolder(folder, options);
}

int CreateFile(WriteTarget &target, std::string_view bytes, const FileWriteOptions &options)
{
    return CreateWhole(target.folder.Get(), target.name, bytes, options, true);
}

int WriteResolved(WriteTarget &target, std::string_view bytes, const FileWriteOptions &options)
{
    if (!target.exists)
        return CreateFile(target, bytes, options);
    if (S_ISDIR(target.entry.st_mode))
        return EISDIR;
    // A replacement takes the name from whatever is there by then, and never
    // writes through a link that appeared since: only the file found now and
    // one opened for writing in place can be an input.
    if (int clash = RefuseInput(target, target.entry, options))
        return clash;
    if (!S_ISREG(target.entry.st_mode))
        return WriteIntoEntry(target, bytes, options);
    if (options.onlyWhenChanged && HoldsExactly(target, bytes))
        return 0;
    return ReplaceRegularFile(target, bytes, options);
}

int SyncFileSystem(int descriptor)
{
#ifdef __linux__
    if (::syncfs(descriptor) == 0)
        return 0;
    if (errno != EBADF) // a folder opened for searching only
        return errno;
#else
    (void)descriptor;
#endif
    ::sync();
    return 0;
}

int SyncFileSystemOf(const std::string &path, std::vector<dev_t> &synced, std::string &refusal)
{
    WriteTarget target;
    if (int error = WriteTarget::Resolve(path, true, target)) {
        refusal = target.refusal;
        return error;
    }
    if (!target.exists)
        return ENOENT;
    const dev_t device = target.entry.st_dev;
    if (!S_ISREG(target.entry.st_mode) ||
        std::find(synced.begin(), synced.end(), device) != synced.end())
        return 0;
    synced.push_back(device);
    return SyncFileSystem(target.folder.Get());
}

} // namespace

FileWriteResult WriteWholeFile(const std::string &path, std::string_view bytes,
                               const FileWriteOptions &options)
{
    WriteTarget target;
    int error = WriteTarget::Resolve(path, options.followLinks, target);
    if (error == 0) {
        RemoveLeftoverTemporariesOnce(target.folder.Get());
        error = WriteResolved(target, bytes, options);
    }
    return Outcome(path, error, target.refusal);
}

int CreateNewFileAt(int folder, const std::string &name, std::string_view bytes,
                    const FileWriteOptions &options)
{
    return CreateWhole(folder, name, bytes, options, false);
}

FileWriteResult WriteOutcome(const std::string &path, int error) { return Outcome(path, error); }

FileWriteResult SyncFileSystems(const std::vector<std::string> &paths)
{
    std::vector<dev_t> synced;
    FileWriteResult result{true, {}};
    for (const std::string &path : paths) {
        std::string refusal;
        const int error = SyncFileSystemOf(path, synced, refusal);
        if (error != 0 && result.ok)
            result = Outcome(path, error, refusal);
    }
    return result;
}
