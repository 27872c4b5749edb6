#pragma once

#include <sys/stat.h>

#include <string>

// The rules of shared folders: sticky and writable by everyone, like /tmp,
// where anyone may put an entry under a name another user is about to write.
// The kernel protects them (fs.protected_symlinks, protected_hardlinks,
// protected_regular, protected_fifos) only where the machine is set so; the
// writer applies the same rules everywhere.

bool IsSharedFolder(const struct stat &folder);

// An entry of a shared folder may be followed (a link) or written (any other
// entry) by this process when it belongs to the process's effective user or
// to the folder's owner.
bool MayUseInSharedFolder(const struct stat &entry, const struct stat &folder);

// "NAME belongs to user OWNER, not to you or to the owner of its shared
// folder (sticky and writable by all)", NAME quoted as QuotedName does and
// OWNER the user's name, or its number when it has none.
std::string SharedFolderEntryText(const std::string &name, const struct stat &entry);
