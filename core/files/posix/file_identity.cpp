/*
 * Takes device and inode from the system, and follows links by hand only where stat fails: a
 * dangling link leads on to its target until something exists or a missing name is left for
 * IdentifyMissing.
 */
#include "files/file_identity.h"

#include "files/path_parts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

namespace {

// As the kernel's own limit on the links in one path.
constexpr int MaxLinksFollowed = 40;

FileIdentity Existing(const struct stat &status) { return {status.st_dev, status.st_ino, {}}; }

std::string LinkTarget(const std::string &link)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    // readlink cuts a long target without an error, so a full buffer counts as a failure too.
    if (length < 0 || static_cast<std::size_t>(length) >= target.size())
        return {};
    target.resize(static_cast<std::size_t>(length));
    return target;
}

} // namespace

FileIdentity FileIdentifier::Identify(const std::string &path)
{
    return IdentifyFollowing(path, MaxLinksFollowed);
}

// One call tells the common paths apart: a file that is not a link, or
// nothing there.
FileIdentity FileIdentifier::IdentifyFollowing(const std::string &path, int linksLeft)
{
    struct stat status = {};
    if (::lstat(path.c_str(), &status) != 0)
        return IdentifyMissing(path);
    if (!S_ISLNK(status.st_mode))
        return Existing(status);
    if (::stat(path.c_str(), &status) == 0)
        return Existing(status);
    // A dangling link: the write creates the file it names.
    const std::string target = linksLeft > 0 ? LinkTarget(path) : std::string();
    // An unreadable link, or the 41st in a chain, is named by its own path, which also ends a loop
    // such as a -> b -> a.
    if (target.empty())
        return IdentifyMissing(path);
    // A relative target counts from the link's folder: "/a/link" pointing to "b" gives "/a/b".
    const std::string next =
        target.front() == '/' ? target : SplitAtLastSlash(path).folder + "/" + target;
    return IdentifyFollowing(next, linksLeft - 1);
}

std::optional<FileIdentity> FileIdentifier::ExistingFolder(const std::string &path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return Existing(status);
}

FileIdentity FileIdentifier::ByLexicalPath(const std::string &path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Making the path absolute can fail when the current folder is gone; the path is then
    // normalized as given.
    if (error)
        absolute = path;
    return {0, 0, absolute.lexically_normal().string()};
}

// Names compare byte for byte, so "A" and "a" are two files.
std::string FileIdentifier::ComparedName(const std::string &name) { return name; }
