/*
 * Moves leave INVALID_HANDLE_VALUE behind in the source, so a handle has one owner and a repeated
 * Close does nothing.
 */
#include "files/windows/file_handle.h"

#include <utility>

FileHandle::~FileHandle() { Close(); }

FileHandle::FileHandle(FileHandle &&other) noexcept
    : handle(std::exchange(other.handle, INVALID_HANDLE_VALUE))
{
}

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    // Moving an object onto itself would otherwise close its handle.
    if (this != &other) {
        Close();
        handle = std::exchange(other.handle, INVALID_HANDLE_VALUE);
    }
    return *this;
}

HANDLE FileHandle::Release() { return std::exchange(handle, INVALID_HANDLE_VALUE); }

void FileHandle::Close()
{
    if (IsOpen())
        ::CloseHandle(std::exchange(handle, INVALID_HANDLE_VALUE));
}
