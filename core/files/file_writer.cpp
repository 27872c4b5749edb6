#include "files/file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

FileWriteResult Failure(const std::string &path, int error)
{
    return {false, "cannot write " + path + ": " + std::strerror(error)};
}

} // namespace

FileWriteResult WriteWholeFile(const std::string &path, std::string_view bytes,
                               const FileWriteOptions &)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::random_device random;
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + "." +
                                                       std::to_string(random()) + ".tmp");
    // "x": the temporary file must be a new one, never someone else's.
    std::FILE *file = std::fopen(temporary.c_str(), "wbx");
    if (!file)
        return Failure(path, errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int error = written ? 0 : errno;
    if (std::fclose(file) != 0 && error == 0)
        error = errno;
    std::error_code renameError;
    if (error == 0)
        fs::rename(temporary, target, renameError);
    if (error != 0 || renameError) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Failure(path, error != 0 ? error : renameError.value());
    }
    return {true, {}};
}
