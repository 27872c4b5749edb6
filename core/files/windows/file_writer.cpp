#include "files/file_writer.h"

#include "files/path_parts.h"
#include "files/run_file_plan.h"
#include "files/windows/file_handle.h"
#include "files/windows/system_error_text.h"
#include "files/windows/temporary_file.h"
#include "text/message_text.h"
#include "text/windows/utf16.h"

#include <algorithm>
#include <optional>

// The Windows side of the one file writer. Its promises are those of the
// POSIX side, carried out with the system's own means: the new file is
// written beside the old one, flushed (FlushFileBuffers) and put in its place
// by ReplaceFileW, which keeps the old file's attributes, security and other
// streams; a read-only file is refused; a file that another program holds
// open without letting others write or delete it is refused as in use, with
// nothing changed. Every file is flushed as it is written: without
// administrator rights a whole volume cannot be flushed later, so
// FileWriteOptions::sync has nothing to save here.

namespace {

// Not system errors: reported as "PATH is read-only" and "PATH is in use by
// another program" (ERROR_SHARING_VIOLATION), and as the refusal of the run's
// plan (an application's own code, bit 29 set).
constexpr DWORD ReadOnlyFile = ERROR_FILE_READ_ONLY;
constexpr DWORD InputClash = 0x20000001;
constexpr DWORD AllSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD LargestWrite = 1u << 30;
constexpr std::size_t ComparedChunk = 64 * 1024;

FileWriteResult Outcome(const std::string &path, DWORD error)
{
    if (error == ERROR_SUCCESS)
        return {true, {}};
    if (error == ReadOnlyFile)
        return {false, QuotedName(path) + " is read-only"};
    if (IsInUseByAnotherProgram(error))
        return {false, QuotedName(path) + " is in use by another program"};
    return WriteFailure(path, SystemErrorText(error));
}

DWORD LastError() { return ::GetLastError(); }

// Paths can change between the run's plan and the write: the file about to
// be written is asked about once more, and one of the run's inputs is
// refused as the plan refuses it, with the caller's path in its message.
struct PlanCheck {
    const RunFilePlan *plan = nullptr;
    const std::string &path;
    std::string refusal;

    bool Refuses(HANDLE file)
    {
        BY_HANDLE_FILE_INFORMATION information = {};
        if (plan == nullptr || !::GetFileInformationByHandle(file, &information))
            return false;
        const std::uint64_t index =
            std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
        std::optional<std::string> clash =
            plan->InputClash(information.dwVolumeSerialNumber, index, path);
        if (clash)
            refusal = std::move(*clash);
        return clash.has_value();
    }
};

DWORD WriteAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), LargestWrite));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return LastError();
        bytes.remove_prefix(written);
    }
    return ERROR_SUCCESS;
}

DWORD Flush(HANDLE file) { return ::FlushFileBuffers(file) ? ERROR_SUCCESS : LastError(); }

FileHandle Open(const std::wstring &path, DWORD access, DWORD flags = 0)
{
    return FileHandle(
        ::CreateFileW(path.c_str(), access, AllSharing, nullptr, OPEN_EXISTING, flags, nullptr));
}

// What the path leads to when the write starts, examined on a handle that
// follows links and asks for no access that another program could deny.
struct Existing {
    FileHandle handle;
    DWORD type = FILE_TYPE_UNKNOWN;
    BY_HANDLE_FILE_INFORMATION information = {};
    // The file's own path, at the end of any links.
    std::wstring finalPath;

    bool IsFolder() const { return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool IsReadOnly() const
    {
        return (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    }
};

std::wstring FinalPath(HANDLE file, const std::wstring &fallback)
{
    const DWORD size = ::GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
    std::wstring path(size, L'\0');
    const DWORD length =
        size > 0 ? ::GetFinalPathNameByHandleW(file, path.data(), size, FILE_NAME_NORMALIZED) : 0;
    if (length == 0 || length >= size)
        return fallback;
    path.resize(length);
    // The system answers in its own form, "\\?\C:\..." or "\\?\UNC\server\...";
    // the plain form splits into folder and name like any other path (long
    // paths work without it where Windows allows them, as the manifest asks).
    const std::wstring local = L"\\\\?\\";
    const std::wstring remote = L"\\\\?\\UNC\\";
    if (path.compare(0, remote.size(), remote) == 0)
        return L"\\\\" + path.substr(remote.size());
    if (path.compare(0, local.size(), local) == 0 && path.size() > local.size() + 1 &&
        path[local.size() + 1] == L':')
        return path.substr(local.size());
    return path;
}

DWORD Examine(const std::wstring &path, Existing &existing)
{
    existing.handle = Open(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
    if (!existing.handle.IsOpen())
        return LastError();
    existing.type = ::GetFileType(existing.handle.Get());
    if (existing.type != FILE_TYPE_DISK)
        return ERROR_SUCCESS;
    if (!::GetFileInformationByHandle(existing.handle.Get(), &existing.information))
        return LastError();
    existing.finalPath = FinalPath(existing.handle.Get(), path);
    return ERROR_SUCCESS;
}

// A link whose target is missing: the file would take the link's place, so
// nothing is written (the POSIX side creates the target instead; a Windows
// link's target is the system's to resolve).
bool IsDanglingLink(const std::wstring &path)
{
    const FileHandle link =
        Open(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    return link.IsOpen();
}

std::wstring FolderOf(const std::wstring &path)
{
    const std::string folder = SplitAtLastSlash(Utf8FromWide(path)).folder;
    return folder == "." ? std::wstring() : WideFromUtf8(folder);
}

bool Unsupported(DWORD error)
{
    return error == ERROR_CALL_NOT_IMPLEMENTED || error == ERROR_NOT_SUPPORTED ||
           error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_FUNCTION;
}

// Overwriting in place must not run out of space half way: the room the new
// content needs beyond the file's own must be free, and where the file
// system can reserve it, it is reserved before the first byte changes.
DWORD EnsureFreeSpace(HANDLE file, const std::wstring &path, std::size_t size)
{
    LARGE_INTEGER current = {};
    if (!::GetFileSizeEx(file, &current))
        return LastError();
    const auto have = static_cast<std::uint64_t>(current.QuadPart);
    if (size <= have)
        return ERROR_SUCCESS;
    const std::wstring folder = FolderOf(path);
    ULARGE_INTEGER available = {};
    if (!::GetDiskFreeSpaceExW(folder.empty() ? nullptr : folder.c_str(), &available, nullptr,
                               nullptr))
        return LastError();
    if (size - have > available.QuadPart)
        return ERROR_DISK_FULL;
    FILE_ALLOCATION_INFO allocation = {};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation) &&
        !Unsupported(LastError()))
        return LastError();
    return ERROR_SUCCESS;
}

// The new bytes go over the old ones before the file is cut to their length:
// a crash half way leaves the old file's tail behind the new bytes rather
// than an empty or short file.
DWORD WriteInPlace(HANDLE file, const std::wstring &path, std::string_view bytes)
{
    if (const DWORD error = EnsureFreeSpace(file, path, bytes.size()))
        return error;
    if (::SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return LastError();
    if (const DWORD error = WriteAll(file, bytes))
        return error;
    if (!::SetEndOfFile(file))
        return LastError();
    return Flush(file);
}

// A console, the null device or a pipe: written into as it is.
DWORD WriteIntoDevice(const std::wstring &path, std::string_view bytes)
{
    const FileHandle device(::CreateFileW(path.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    if (!device.IsOpen())
        return LastError();
    return WriteAll(device.Get(), bytes);
}

bool HoldsExactly(HANDLE file, const BY_HANDLE_FILE_INFORMATION &information,
                  std::string_view bytes)
{
    const std::uint64_t size =
        std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
    if (size != bytes.size())
        return false;
    std::string chunk(ComparedChunk, '\0');
    while (!bytes.empty()) {
        DWORD count = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(chunk.size(), bytes.size()));
        if (!::ReadFile(file, chunk.data(), wanted, &count, nullptr) || count == 0 ||
            bytes.compare(0, count, chunk.data(), count) != 0)
            return false;
        bytes.remove_prefix(count);
    }
    return true;
}

DWORD FillTemporary(TemporaryFile &temporary, std::string_view bytes)
{
    if (const DWORD error = WriteAll(temporary.Handle(), bytes))
        return error;
    return Flush(temporary.Handle());
}

// Creates the file whole beside where it goes and then gives it its name. An
// entry that took the name meanwhile is replaced (replaceAppeared) or
// refused with ERROR_ALREADY_EXISTS.
DWORD CreateWhole(const std::wstring &path, std::string_view bytes, bool replaceAppeared)
{
    TemporaryFile temporary(FolderOf(path));
    DWORD error = temporary.Create();
    if (error == ERROR_SUCCESS)
        error = FillTemporary(temporary, bytes);
    if (error == ERROR_SUCCESS)
        error = temporary.Publish(path, false);
    if ((error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) && replaceAppeared)
        error = temporary.Publish(path, true);
    return error;
}

// The new file shows the old one's attributes (hidden, system, archive, not
// indexed), also where the file system cannot replace files and the new one
// was renamed over the old. The content is in place by then: an attribute
// that cannot be set does not undo it.
void TakeOverAttributes(const std::wstring &path, const BY_HANDLE_FILE_INFORMATION &original)
{
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = original.dwFileAttributes & Kept;
    if (attributes != 0 && ::GetFileAttributesW(path.c_str()) != attributes)
        ::SetFileAttributesW(path.c_str(), attributes);
}

// The file is claimed with the access a replacement needs: another program
// that holds it open and denies writing or deleting answers with a sharing
// violation here, before anything is made. Where this process may write the
// file but not delete it, only its content can change.
DWORD ReplaceRegularFile(const Existing &existing, std::string_view bytes, PlanCheck &check)
{
    if (existing.IsReadOnly())
        return ReadOnlyFile;
    FileHandle claim = Open(existing.finalPath, GENERIC_WRITE | DELETE);
    if (!claim.IsOpen() && LastError() == ERROR_ACCESS_DENIED)
        claim = Open(existing.finalPath, GENERIC_WRITE);
    if (!claim.IsOpen())
        return LastError();
    if (check.Refuses(claim.Get()))
        return InputClash;
    // Other names of the file (hard links) keep seeing it: it is written in
    // place, as the POSIX side does.
    if (existing.information.nNumberOfLinks > 1)
        return WriteInPlace(claim.Get(), existing.finalPath, bytes);
    claim.Close();
    TemporaryFile temporary(FolderOf(existing.finalPath));
    DWORD error = temporary.Create();
    if (error == ERROR_ACCESS_DENIED) { // a folder that takes no new file
        const FileHandle file = Open(existing.finalPath, GENERIC_WRITE);
        if (!file.IsOpen())
            return LastError();
        return check.Refuses(file.Get()) ? InputClash
                                         : WriteInPlace(file.Get(), existing.finalPath, bytes);
    }
    if (error == ERROR_SUCCESS)
        error = FillTemporary(temporary, bytes);
    if (error == ERROR_SUCCESS)
        error = temporary.Publish(existing.finalPath, true);
    if (error == ERROR_SUCCESS)
        TakeOverAttributes(existing.finalPath, existing.information);
    return error;
}

DWORD WriteExisting(const std::wstring &path, Existing &existing, std::string_view bytes,
                    const FileWriteOptions &options, PlanCheck &check)
{
    if (existing.type != FILE_TYPE_DISK) {
        existing.handle.Close();
        return WriteIntoDevice(path, bytes);
    }
    if (existing.IsFolder())
        return ERROR_DIRECTORY_NOT_SUPPORTED;
    if (options.onlyWhenChanged) {
        const FileHandle reader = Open(existing.finalPath, GENERIC_READ);
        if (reader.IsOpen() && HoldsExactly(reader.Get(), existing.information, bytes))
            return ERROR_SUCCESS;
    }
    existing.handle.Close();
    return ReplaceRegularFile(existing, bytes, check);
}

// followLinks false: a link at the file itself is refused. (The folders on
// the way are not examined: no Windows program writes with this option.)
bool IsLink(const std::wstring &path)
{
    const FileHandle entry =
        Open(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    FILE_ATTRIBUTE_TAG_INFO tag = {};
    return entry.IsOpen() &&
           ::GetFileInformationByHandleEx(entry.Get(), FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK ||
            tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
}

DWORD Write(const std::string &path, std::string_view bytes, const FileWriteOptions &options,
            PlanCheck &check)
{
    const std::wstring wide = WideFromUtf8(path);
    if (wide.empty())
        return ERROR_PATH_NOT_FOUND;
    if (!options.followLinks && IsLink(wide))
        return ERROR_CANT_RESOLVE_FILENAME;
    const wchar_t last = wide.back();
    Existing existing;
    const DWORD examined = Examine(wide, existing);
    if (examined == ERROR_SUCCESS)
        return WriteExisting(wide, existing, bytes, options, check);
    if (examined != ERROR_FILE_NOT_FOUND)
        return examined;
    if (last == L'\\' || last == L'/' || IsDanglingLink(wide))
        return ERROR_FILE_NOT_FOUND;
    return CreateWhole(wide, bytes, true);
}

} // namespace

FileWriteResult WriteWholeFile(const std::string &path, std::string_view bytes,
                               const FileWriteOptions &options)
{
    PlanCheck check{options.plan, path, {}};
    const DWORD error = Write(path, bytes, options, check);
    if (error == InputClash)
        return {false, check.refusal};
    return Outcome(path, error);
}

// Every file was flushed as it was written.
FileWriteResult SyncFileSystems(const std::vector<std::string> &) { return {true, {}}; }
