/*
 * Decides from stat results the caller already holds who may use an entry of a shared folder, and
 * words the refusal for the others.
 */
#include "files/posix/shared_folder.h"

#include "text/message_text.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

std::string UserName(uid_t user)
{
    struct passwd entry = {};
    struct passwd *found = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r returns 0 with a null found for an unknown user, so both are checked; a failed
    // lookup or an empty name also ends in the number.
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && *found->pw_name != '\0')
        return QuotedName(found->pw_name);
    return std::to_string(user);
}

} // namespace

bool IsSharedFolder(const struct stat &folder)
{
    return S_ISDIR(folder.st_mode) && (folder.st_mode & S_ISVTX) != 0 &&
           (folder.st_mode & S_IWOTH) != 0;
}

bool MayUseInSharedFolder(const struct stat &entry, const struct stat &folder)
{
    return entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

std::string SharedFolderEntryText(const std::string &name, const struct stat &entry)
{
    return QuotedName(name) + " belongs to user " + UserName(entry.st_uid) +
           ", not to you or to the owner of its shared folder (sticky and writable by all)";
}
