#pragma once

#include "files/file_descriptor.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

// A file opened for reading; closed with the object.
using ReadFile = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// Opens path for reading when it names a regular file (symbolic links
// followed). A FIFO, a device or a folder is not opened, because reading it
// could wait for a writer or never end. On failure the result is null and
// problem, when given, says why: the system's text ("No such file or
// directory", "Is a directory", ...) or "not a regular file".
ReadFile OpenRegularFile(const std::string &path, std::string *problem = nullptr);

// The same as a bare descriptor, for reading with read(2) and no stream
// buffer between; status receives the file's status when it opens.
FileDescriptor OpenRegularFileDescriptor(const std::string &path, struct stat &status,
                                         std::string *problem = nullptr);
