#include "files/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadFile OpenRegularFile(const std::string &path)
{
    ReadFile none(nullptr, &std::fclose);
    // Without O_NONBLOCK, opening a FIFO waits until some process opens it for
    // writing; with it, the open returns at once and the type check refuses it.
    // The flag may stay: it changes nothing for a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return none;
    struct stat status {
    };
    int error = 0;
    if (::fstat(fd, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    std::FILE *file = error == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        error = error != 0 ? error : errno;
        ::close(fd);
        errno = error;
        return none;
    }
    return ReadFile(file, &std::fclose);
}
