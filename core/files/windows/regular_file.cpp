/*
 * Opens a regular file and takes status from the open descriptor, not from the path, so both
 * describe one file even if the path is renamed meanwhile.
 */
#include "files/regular_file.h"

#include "files/windows/read_descriptor.h"

#include <cerrno>
#include <cstring>

FileDescriptor OpenRegularFileDescriptor(const std::string &path, struct stat &status,
                                         std::string *problem)
{
    FileDescriptor file(OpenReadDescriptor(path, problem));
    if (file.IsOpen() && ::fstat(file.Get(), &status) != 0) {
        if (problem != nullptr)
            *problem = std::strerror(errno);
        return FileDescriptor();
    }
    return file;
}
