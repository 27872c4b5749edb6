/*
 * Turns a Windows error code into the words of a message. SystemErrorText tries the fixed table in
 * LinuxText first and asks the system only for codes the table lacks, so listed codes read the
 * same whatever the system's language. IsInUseByAnotherProgram looks at the code itself and needs
 * no text.
 */
#include "files/windows/system_error_text.h"

#include "text/windows/utf16.h"

namespace {

// The texts glibc gives the errno values these errors stand for.
const char *LinuxText(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return "Permission denied";
    case ERROR_DIRECTORY_NOT_SUPPORTED: return "Is a directory";
    case ERROR_DIRECTORY: return "Not a directory";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return "File exists";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "No space left on device";
    case ERROR_FILENAME_EXCED_RANGE: return "File name too long";
    case ERROR_WRITE_PROTECT: return "Read-only file system";
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER: return "Invalid argument";
    case ERROR_CANT_RESOLVE_FILENAME: return "Too many levels of symbolic links";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "Cannot allocate memory";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "in use by another program";
    // Null, not an empty string, sends SystemErrorText on to SystemText.
    default: return nullptr;
    }
}

std::string SystemText(DWORD error)
{
    wchar_t *text = nullptr;
    // With ALLOCATE_BUFFER the system makes the buffer and stores its address in text, hence the
    // cast of a pointer's address. IGNORE_INSERTS leaves places such as %1 as they stand, since no
    // arguments are given for them.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // The copy must be made before LocalFree. On failure length is 0 and text is still null, which
    // LocalFree accepts.
    std::wstring wide = length > 0 ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    // The system's texts end in a full stop and a line end.
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.'))
        wide.pop_back();
    // Never empty: if the system had no text for 123456, the message would read "Windows error
    // 123456".
    return wide.empty() ? "Windows error " + std::to_string(error) : Utf8FromWide(wide);
}

} // namespace

std::string SystemErrorText(DWORD error)
{
    const char *text = LinuxText(error);
    return text != nullptr ? std::string(text) : SystemText(error);
}

// The same two codes share one text in LinuxText; a code added here probably belongs there too.
bool IsInUseByAnotherProgram(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}
