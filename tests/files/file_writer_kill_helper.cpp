// A writer for the tests that kill it, in three ways:
//   PATH SIZE    writes PATH over and over, alternately SIZE bytes 'A' and
//                'B', until it is killed: the file must hold one of the two,
//                whole, whenever that happens;
//   --once PATH  writes "once" to PATH and ends;
//   --hold FOLDER  makes a named temporary file in FOLDER, prints "ready"
//                and a line break, and waits until it is killed.
#include "files/file_descriptor.h"
#include "files/file_writer.h"
#include "files/posix/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Fail(const std::string &problem)
{
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
}

int WriteOverAndOver(const char *path, std::size_t size)
{
    const std::string contents[] = {std::string(size, 'A'), std::string(size, 'B')};
    for (unsigned long round = 0;; ++round) {
        const FileWriteResult result = WriteWholeFile(path, contents[round % 2]);
        if (!result.ok)
            return Fail(result.error);
    }
}

int Hold(const char *folderPath)
{
    const FileDescriptor folder(::open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    TemporaryFile temporary(folder.Get());
    if (const int error = temporary.Create(0600, TemporaryFile::Kind::Named))
        return Fail(std::strerror(error));
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
        const FileWriteResult result = WriteWholeFile(argv[2], "once");
        return result.ok ? 0 : Fail(result.error);
    }
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0)
        return Hold(argv[2]);
    if (argc == 3)
        return WriteOverAndOver(argv[1], std::strtoul(argv[2], nullptr, 10));
    std::fprintf(stderr, "usage: %s PATH SIZE | --once PATH | --hold FOLDER\n", argv[0]);
    return 2;
}
