/*
 * Opens the path with CreateFileW, then questions the open handle before the C runtime gets it.
 * Asking the handle and not the path means the answers concern the very object that will be read.
 * The first check that fails ends the call with -1 and its reason.
 */
#include "files/windows/read_descriptor.h"

#include "files/windows/file_handle.h"
#include "files/windows/system_error_text.h"
#include "text/windows/utf16.h"

#include <fcntl.h>
#include <io.h>

namespace {

int Failure(std::string *problem, std::string reason)
{
    // A caller that passes null wants only the -1.
    if (problem != nullptr)
        *problem = std::move(reason);
    return -1;
}

} // namespace

int OpenReadDescriptor(const std::string &path, std::string *problem)
{
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder at all; without it a
    // folder fails here as access denied and never reaches the directory check below.
    FileHandle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsOpen())
        return Failure(problem, SystemErrorText(::GetLastError()));
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK)
        return Failure(problem, "not a regular file");
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!::GetFileInformationByHandle(file.Get(), &information))
        return Failure(problem, SystemErrorText(::GetLastError()));
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Failure(problem, "Is a directory");
    const int descriptor =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(file.Get()), _O_RDONLY | _O_BINARY);
    if (descriptor < 0)
        return Failure(problem, "Too many open files");
    // The descriptor owns the handle from here on, and closing it closes the handle; file must let
    // go or the handle would be closed twice.
    file.Release();
    return descriptor;
}
