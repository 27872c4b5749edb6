#pragma once

#include "files/file_descriptor.h"

#include <optional>
#include <string>

#include <sys/types.h>

// Where the user's automation sockets lie: a folder only the user can enter,
// so that no one else can take, replace or watch a socket's name.
//
// runtimeFolder (XDG_RUNTIME_DIR) when it is an absolute path of a folder the
// user owns with mode 0700; else "j6_kurvex-<uid>" in the temporary folder
// (temporaryFolder, i.e. TMPDIR, when it names a folder, else /tmp), made with
// mode 0700 when missing and then checked the same way (and not to be a
// symbolic link). Nothing when neither serves: a socket then goes nowhere
// rather than to a path outside them.
//
// The folder is checked on an open descriptor, which the socket's server
// keeps and binds through: a path can be changed by another user (the
// temporary folder may be theirs) between the check and the bind.
struct PrivateSocketFolder {
    std::string path;
    FileDescriptor folder;
};

std::optional<PrivateSocketFolder> OpenPrivateSocketFolder(const std::string &runtimeFolder,
                                                           const std::string &temporaryFolder,
                                                           uid_t user);

// The same for this process: XDG_RUNTIME_DIR, TMPDIR and the effective user.
std::optional<PrivateSocketFolder> OpenPrivateSocketFolder();
