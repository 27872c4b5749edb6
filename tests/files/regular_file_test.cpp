/*
 * Checks that OpenRegularFile opens a regular file, directly or through a link, and gives a null
 * result with a reason for a folder, a FIFO, a device and a missing name.
 */
#include "files/regular_file.h"

#include "support/fifo_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The reasons given are checked with the parameter file's problem.
TEST(OpenRegularFile, OpensRegularFilesOnlyAndNeverWaits)
{
    TempDir dir;
    const std::string file = dir.WriteFile("logo.bmp", "BM");
    std::filesystem::create_symlink(file, dir.Path() / "link.bmp");
    FifoGuard fifo((dir.Path() / "fifo").string());
    const struct {
        std::string path;
        bool opens;
    } cases[] = {
        {file, true},
        {(dir.Path() / "link.bmp").string(), true},
        {dir.Path().string(), false},
        {fifo.Path(), false},
        {"/dev/zero", false},
        {(dir.Path() / "missing.bmp").string(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        std::string problem;
        const ReadFile opened = OpenRegularFile(c.path, &problem);
        // An assertion that ends the test, because the read below needs a non-null file.
        ASSERT_EQ(opened != nullptr, c.opens);
        if (c.opens) {
            // The first byte of "BM" shows that reading starts at the beginning.
            EXPECT_EQ(std::fgetc(opened.get()), 'B');
        } else {
            EXPECT_FALSE(problem.empty());
        }
    }
    EXPECT_FALSE(fifo.HadToRelease()) << "the open waited on the FIFO";
}

} // namespace
