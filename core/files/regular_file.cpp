#include "files/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadFile OpenRegularFile(const std::string &path, std::string *problem)
{
    const auto fail = [problem](const char *reason) {
        if (problem != nullptr)
            *problem = reason;
        return ReadFile(nullptr, &std::fclose);
    };
    // Without O_NONBLOCK, opening a FIFO waits until some process opens it for
    // writing; with it, the open returns at once and the type check refuses it.
    // The flag may stay: it changes nothing for a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(std::strerror(errno));
    struct stat status {
    };
    const char *reason = nullptr;
    if (::fstat(fd, &status) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        reason = std::strerror(EISDIR);
    else if (!S_ISREG(status.st_mode))
        reason = "not a regular file";
    std::FILE *file = reason == nullptr ? ::fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        if (reason == nullptr)
            reason = std::strerror(errno);
        ::close(fd);
        return fail(reason);
    }
    return ReadFile(file, &std::fclose);
}
