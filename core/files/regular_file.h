#pragma once

#include <cstdio>
#include <memory>
#include <string>

// A file opened for reading; closed with the object.
using ReadFile = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// Opens path for reading when it names a regular file (symbolic links
// followed). A FIFO, a device or a folder is not opened, because reading it
// could wait for a writer or never end: the result is then null, with errno
// EISDIR for a folder and EINVAL for anything else; otherwise errno is that of
// the failed open.
ReadFile OpenRegularFile(const std::string &path);
