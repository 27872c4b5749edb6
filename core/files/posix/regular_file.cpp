#include "files/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

FileDescriptor OpenRegularFileDescriptor(const std::string &path, struct stat &status,
                                         std::string *problem)
{
    const auto fail = [problem](const char *reason) {
        if (problem != nullptr)
            *problem = reason;
        return FileDescriptor();
    };
    // Without O_NONBLOCK, opening a FIFO waits until some process opens it for
    // writing; with it, the open returns at once and the type check refuses it.
    // The flag may stay: it changes nothing for a regular file.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen())
        return fail(std::strerror(errno));
    if (::fstat(file.Get(), &status) != 0)
        return fail(std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return fail(std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        return fail("not a regular file");
    return file;
}
