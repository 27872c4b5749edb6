#include "files/small_file.h"

#include "support/fifo_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr const char *TooLarge = "larger than 16 MiB, far more than any parameter file holds";

// A file of size bytes, all zero but for the last, without writing them all.
std::string SparseFile(const TempDir &dir, const std::string &name, std::uintmax_t size)
{
    const std::string path = dir.WriteFile(name, "");
    fs::resize_file(path, size);
    return path;
}

// Every read ends, soon: the bytes of a regular file up to the limit, or why
// not, whatever the file's size says.
TEST(ReadSmallFile, ReadsRegularFilesUpToTheLimitAndEndsOnEveryOther)
{
    TempDir dir;
    const std::string parameters = dir.WriteFile("p.ini", "[input]\r\nCalcMode=1\r\n");
    fs::create_symlink(parameters, dir.Path() / "link.ini");
    FifoGuard fifo((dir.Path() / "fifo").string());
    const struct {
        std::string path;
        std::size_t size; // of the bytes read
        std::string problem;
    } cases[] = {
        {parameters, 21, ""},
        {(dir.Path() / "link.ini").string(), 21, ""},
        {dir.WriteFile("empty.ini", ""), 0, ""},
        {SparseFile(dir, "limit.ini", SmallFileLimit), SmallFileLimit, ""},
        {SparseFile(dir, "beyond.ini", SmallFileLimit + 1), 0, TooLarge},
        {SparseFile(dir, "sparse.ini", std::uintmax_t{2} << 30), 0, TooLarge},
        // Says it holds nothing, and never ends.
        {"/proc/self/pagemap", 0, TooLarge},
        {(dir.Path() / "missing.ini").string(), 0, "No such file or directory"},
        {dir.Path().string(), 0, "Is a directory"},
        {fifo.Path(), 0, "not a regular file"},
        {"/dev/zero", 0, "not a regular file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const SmallFile read = ReadSmallFile(c.path);
        EXPECT_EQ(read.ok, c.problem.empty());
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.bytes.size(), c.size);
    }
    EXPECT_EQ(ReadSmallFile(parameters).bytes, "[input]\r\nCalcMode=1\r\n");
    EXPECT_FALSE(fifo.HadToRelease()) << "the read waited on the FIFO";
}

TEST(ReadSmallFile, AnInterruptionEndsEveryReadUntilReadsAreAllowedAgain)
{
    TempDir dir;
    const std::string parameters = dir.WriteFile("p.ini", "[input]\n");
    InterruptFileReads();
    const SmallFile interrupted = ReadSmallFile(parameters);
    const SmallFile endless = ReadSmallFile("/proc/self/pagemap");
    AllowFileReads();
    EXPECT_FALSE(interrupted.ok);
    EXPECT_EQ(interrupted.problem, "interrupted");
    EXPECT_EQ(endless.problem, "interrupted");
    EXPECT_EQ(ReadSmallFile(parameters).bytes, "[input]\n");
}

} // namespace
