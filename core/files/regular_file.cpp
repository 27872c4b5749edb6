/*
 * Hands the descriptor from OpenRegularFileDescriptor to a stdio stream that closes itself.
 */
#include "files/regular_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

ReadFile OpenRegularFile(const std::string &path, std::string *problem)
{
    struct stat status = {};
    FileDescriptor descriptor = OpenRegularFileDescriptor(path, status, problem);
    if (!descriptor.IsOpen())
        return ReadFile(nullptr, &std::fclose);
    std::FILE *file = ::fdopen(descriptor.Get(), "rb");
    if (file == nullptr) {
        if (problem != nullptr)
            *problem = std::strerror(errno);
        return ReadFile(nullptr, &std::fclose);
    }
    // The stream owns the descriptor now; a second close could hit an unrelated file that has
    // reused the number.
    descriptor.Release();
    return ReadFile(file, &std::fclose);
}
