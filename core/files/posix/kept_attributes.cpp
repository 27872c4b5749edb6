#include "files/posix/kept_attributes.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view UserNamespace = "user.";
constexpr std::string_view AccessControlList = "system.posix_acl_access";

bool IsKept(std::string_view name)
{
    return name.substr(0, UserNamespace.size()) == UserNamespace || name == AccessControlList;
}

// Asks for the size first and reads then; the text may grow in between, so
// a buffer found too small is asked for again.
template <typename Read> int ReadGrowing(std::string &text, Read read)
{
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return errno;
        text.resize(static_cast<std::size_t>(size));
        const ssize_t length = read(text.data(), text.size());
        if (length >= 0) {
            text.resize(static_cast<std::size_t>(length));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}

bool HasNoAttributes(int error) { return error == ENOTSUP || error == ENOSYS; }

} // namespace

int CopyKeptAttributes(int from, int to)
{
    std::string names;
    const int listed = ReadGrowing(
        names, [from](char *buffer, std::size_t size) { return ::flistxattr(from, buffer, size); });
    if (listed != 0)
        return HasNoAttributes(listed) ? 0 : listed;
    bool listCopied = false;
    for (std::size_t start = 0; start < names.size();) {
        const std::string name(names.c_str() + start);
        start += name.size() + 1;
        if (!IsKept(name))
            continue;
        std::string value;
        const int read = ReadGrowing(value, [from, &name](char *buffer, std::size_t size) {
            return ::fgetxattr(from, name.c_str(), buffer, size);
        });
        if (read == ENODATA) // removed meanwhile
            continue;
        if (read != 0)
            return read;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return errno;
        listCopied = listCopied || name == AccessControlList;
    }
    // A new file takes the folder's default list, which the old file may
    // never have had.
    if (!listCopied && ::fremovexattr(to, AccessControlList.data()) != 0 && errno != ENODATA &&
        !HasNoAttributes(errno))
        return errno;
    return 0;
}
