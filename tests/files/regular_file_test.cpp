#include "files/regular_file.h"

#include "support/fifo_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

TEST(OpenRegularFile, OpensRegularFilesOnly)
{
    TempDir dir;
    const std::string file = dir.WriteFile("logo.bmp", "BM");
    std::filesystem::create_symlink(file, dir.Path() / "link.bmp");
    std::filesystem::create_directory(dir.Path() / "folder");
    FifoGuard fifo((dir.Path() / "fifo").string());
    struct OpenCase {
        std::string path;
        int error; // 0: opened
    };
    const OpenCase cases[] = {
        {file, 0},
        {(dir.Path() / "link.bmp").string(), 0},
        {(dir.Path() / "folder").string(), EISDIR},
        {fifo.Path(), EINVAL},
        {"/dev/zero", EINVAL},
        {(dir.Path() / "missing.bmp").string(), ENOENT},
    };
    for (const OpenCase &c : cases) {
        SCOPED_TRACE(c.path);
        errno = 0;
        const ReadFile opened = OpenRegularFile(c.path);
        EXPECT_EQ(opened != nullptr, c.error == 0);
        if (c.error != 0) {
            EXPECT_EQ(errno, c.error);
        } else {
            EXPECT_EQ(std::fgetc(opened.get()), 'B');
        }
    }
    EXPECT_FALSE(fifo.HadToRelease()) << "the open waited on the FIFO";
}

} // namespace
