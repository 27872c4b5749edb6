#include "files/windows/temporary_file.h"

#include <random>

namespace {

constexpr int kNameTries = 100;

std::wstring FreshName()
{
    thread_local std::mt19937 letters{std::random_device{}()};
    std::uniform_int_distribution<int> letter(0, 25);
    std::wstring name = L"~j6";
    for (int i = 0; i < 6; ++i)
        name += static_cast<wchar_t>(L'a' + letter(letters));
    return name + L".tmp";
}

bool EndsInSeparator(const std::wstring &folder)
{
    const wchar_t last = folder.back();
    return last == L'\\' || last == L'/' || last == L':';
}

// Errors after which ReplaceFileW has changed nothing that a rename could not
// still do: file systems without it, or a replacement it could not move.
bool RenameMayStillReplace(DWORD error)
{
    return error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION &&
           error != ERROR_ACCESS_DENIED && error != ERROR_UNABLE_TO_REMOVE_REPLACED &&
           error != ERROR_FILE_NOT_FOUND;
}

} // namespace

std::wstring JoinedPath(const std::wstring &folder, const std::wstring &name)
{
    if (folder.empty())
        return name;
    return EndsInSeparator(folder) ? folder + name : folder + L'\\' + name;
}

TemporaryFile::TemporaryFile(std::wstring folder) : folder(std::move(folder)) {}

TemporaryFile::~TemporaryFile()
{
    // A file still marked goes with its handle; one whose mark could not be
    // set, or came off for a publishing that failed, is removed by name.
    file.Close();
    if (!published && !path.empty())
        ::DeleteFileW(path.c_str());
}

DWORD TemporaryFile::Create()
{
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::wstring candidate = JoinedPath(folder, FreshName());
        file = FileHandle(::CreateFileW(candidate.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.IsOpen()) {
            path = candidate;
            // Where the mark cannot be set, the destructor removes the file.
            MarkForDeletion(true);
            return ERROR_SUCCESS;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return error;
    }
    return ERROR_FILE_EXISTS;
}

DWORD TemporaryFile::MarkForDeletion(bool marked) const
{
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = marked ? TRUE : FALSE;
    return ::SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition,
                                        sizeof disposition)
               ? ERROR_SUCCESS
               : ::GetLastError();
}

DWORD TemporaryFile::Publish(const std::wstring &target, bool replacing)
{
    // A second call (replacing what appeared under the name) finds it closed.
    if (file.IsOpen()) {
        if (const DWORD error = MarkForDeletion(false))
            return error;
        file.Close();
    }
    DWORD error = ERROR_SUCCESS;
    if (replacing &&
        !::ReplaceFileW(target.c_str(), path.c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                        nullptr)) {
        error = ::GetLastError();
        if (RenameMayStillReplace(error))
            error = ::MoveFileExW(path.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                        ? ERROR_SUCCESS
                        : ::GetLastError();
    } else if (!replacing && !::MoveFileExW(path.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
    }
    published = error == ERROR_SUCCESS;
    return error;
}
