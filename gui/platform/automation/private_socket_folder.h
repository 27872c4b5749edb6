#pragma once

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
std::optional<std::string> PrivateSocketFolder(const std::string &runtimeFolder,
                                               const std::string &temporaryFolder, uid_t user);

// The same for this process: XDG_RUNTIME_DIR, TMPDIR and the effective user.
std::optional<std::string> PrivateSocketFolder();
