// Writes one file over and over, alternately all 'A' and all 'B' bytes, until
// it is killed: the file must hold one of the two, whole, whenever that
// happens. Arguments: the path and the file's size in bytes.
#include "files/file_writer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PATH SIZE\n", argv[0]);
        return 2;
    }
    const std::size_t size = std::strtoul(argv[2], nullptr, 10);
    const std::string contents[] = {std::string(size, 'A'), std::string(size, 'B')};
    for (unsigned long round = 0;; ++round) {
        const FileWriteResult result = WriteWholeFile(argv[1], contents[round % 2]);
        if (!result.ok) {
            std::fprintf(stderr, "%s\n", result.error.c_str());
            return 1;
        }
    }
}
