/*
 * Compares two paths by the files they lead to, or by their resolved text when either cannot be
 * examined.
 */
#include "files/same_file.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace {

std::filesystem::path Normalised(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Accepts a path whose last parts do not exist yet, which canonical would report as an error.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

} // namespace

bool NameSameFile(const std::string &first, const std::string &second)
{
    struct stat a {
    };
    struct stat b {
    };
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return Normalised(first) == Normalised(second);
}
