/*
 * Loads a program file as data, finds its version resource and hands back a copy of the bytes,
 * with a status that tells a file that cannot be opened from one without a usable block.
 * ResourceFile holds the mapping for the length of the call, and the bytes are copied out before
 * it ends.
 */
#include "version/program_version_block.h"

#include "text/windows/utf16.h"

#include <windows.h>

namespace {

// A block's own length field is a 16-bit WORD, so no larger block could state its size.
constexpr DWORD kMaxBlockSize = 0xFFFF;

// The program file, loaded as data only: nothing of it runs.
class ResourceFile
{
  public:
    explicit ResourceFile(const std::wstring &path)
        : module(::LoadLibraryExW(path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~ResourceFile()
    {
        if (module != nullptr)
            ::FreeLibrary(module);
    }
    // A copy would free the same module twice.
    ResourceFile(const ResourceFile &) = delete;
    ResourceFile &operator=(const ResourceFile &) = delete;

    HMODULE Module() const { return module; }

  private:
    HMODULE module;
};

bool CannotBeOpened(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

} // namespace

// The version resource (VS_VERSION_INFO, resource 1 of type RT_VERSION).
ProgramVersionBlock ReadProgramVersionBlock(const std::string &path)
{
    using Status = ProgramVersionBlock::Status;
    const ResourceFile file(WideFromUtf8(path));
    // The error code is read before another system call can replace it. A load that fails for
    // other reasons, such as a file that is no program, counts as NotFound.
    if (file.Module() == nullptr)
        return {CannotBeOpened(::GetLastError()) ? Status::CannotOpen : Status::NotFound, {}};
    const HRSRC resource = ::FindResourceW(file.Module(), MAKEINTRESOURCEW(1), RT_VERSION);
    // A missing resource passes through as null and size 0, down to the one test below.
    const HGLOBAL loaded = resource != nullptr ? ::LoadResource(file.Module(), resource) : nullptr;
    const auto *bytes =
        static_cast<const std::uint8_t *>(loaded ? ::LockResource(loaded) : nullptr);
    const DWORD size = resource != nullptr ? ::SizeofResource(file.Module(), resource) : 0;
    if (bytes == nullptr || size == 0 || size > kMaxBlockSize)
        return {Status::NotFound, {}};
    // The locked pointer leads into the mapping, so the vector is filled before the destructor of
    // file releases it.
    return {Status::Found, std::vector<std::uint8_t>(bytes, bytes + size)};
}
