#pragma once

#include <windows.h>

// Owns one open Windows file handle and closes it with the object.
class FileHandle
{
  public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle) : handle(handle) {}
    ~FileHandle();
    FileHandle(FileHandle &&other) noexcept;
    FileHandle &operator=(FileHandle &&other) noexcept;
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle; }
    // Gives up the handle without closing it (to a descriptor that closes it).
    HANDLE Release();
    void Close();

  private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};
