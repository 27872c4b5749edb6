/*
 * Identifies a file by asking Windows to open it and reading its volume serial number and file
 * index. A path that cannot be opened goes to IdentifyMissing instead. ByLexicalPath works from
 * the text alone, and names are folded to one case so that spellings differing only in case
 * compare equal.
 */
#include "files/file_identity.h"

#include "files/windows/file_handle.h"
#include "text/windows/utf16.h"

#include <optional>

namespace {

// Names compare as the file system compares them: without regard to case.
std::string FoldedCase(const std::string &name)
{
    const std::wstring wide = WideFromUtf8(name);
    if (wide.empty())
        return name;
    // The mapping gets a buffer as long as its input; if it fails, the name is compared as it
    // stands.
    std::wstring folded(wide.size(), L'\0');
    const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(),
                                       static_cast<int>(wide.size()), folded.data(),
                                       static_cast<int>(folded.size()), nullptr, nullptr, 0);
    return length > 0 ? Utf8FromWide(folded) : name;
}

struct OpenedFile {
    FileIdentity identity;
    bool folder = false;
};

// The file the system opens for path, links followed.
std::optional<OpenedFile> Open(const std::string &path)
{
    // Asking only for attributes and sharing everything lets a file in use elsewhere be identified
    // too. Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened.
    const FileHandle file(::CreateFileW(WideFromUtf8(path).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                        nullptr));
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!file.IsOpen() || !::GetFileInformationByHandle(file.Get(), &information))
        return std::nullopt;
    // The index comes in two halves: high 1 and low 2 give 4294967298.
    const std::uint64_t index =
        std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
    return OpenedFile{{information.dwVolumeSerialNumber, index, {}},
                      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

} // namespace

FileIdentity FileIdentifier::Identify(const std::string &path)
{
    return IdentifyFollowing(path, 0);
}

// The system's open follows every link itself.
FileIdentity FileIdentifier::IdentifyFollowing(const std::string &path, int)
{
    const std::optional<OpenedFile> opened = Open(path);
    return opened ? opened->identity : IdentifyMissing(path);
}

std::optional<FileIdentity> FileIdentifier::ExistingFolder(const std::string &path)
{
    const std::optional<OpenedFile> opened = Open(path);
    if (!opened || !opened->folder)
        return std::nullopt;
    return opened->identity;
}

FileIdentity FileIdentifier::ByLexicalPath(const std::string &path)
{
    const std::wstring wide = WideFromUtf8(path);
    // Without a buffer the call counts the terminating null, with one it does not: C:\a gives 5,
    // then 4.
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD length =
        size > 0 ? ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr) : 0;
    // A length not below size means the path outgrew the buffer between the calls, so the given
    // path is used.
    full.resize(length < size ? length : 0);
    return {0, 0, FoldedCase(full.empty() ? path : Utf8FromWide(full))};
}

std::string FileIdentifier::ComparedName(const std::string &name) { return FoldedCase(name); }
