#include "files/file_writer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadAll(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::ptrdiff_t EntryCount(const std::filesystem::path &folder)
{
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST(WriteWholeFile, ReplacesTheFileAndLeavesNothingBehind)
{
    TempDir dir;
    const std::string path = dir.WriteFile("out.csv", "old");
    const FileWriteResult result = WriteWholeFile(path, "new\r\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(ReadAll(path), "new\r\n");
    EXPECT_EQ(EntryCount(dir.Path()), 1);
}

TEST(WriteWholeFile, FailsWithTheReasonWithoutTouchingAnything)
{
    TempDir dir;
    const std::string existing = dir.WriteFile("keep.csv", "old");
    const std::string missing = (dir.Path() / "missing" / "out.csv").string();
    const FileWriteResult result = WriteWholeFile(missing, "x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "cannot write " + missing + ": No such file or directory");
    // A folder cannot be replaced by the file: the folder stays.
    std::filesystem::create_directory(dir.Path() / "folder.csv");
    std::filesystem::create_directory(dir.Path() / "folder.csv" / "inside");
    EXPECT_FALSE(WriteWholeFile((dir.Path() / "folder.csv").string(), "x").ok);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder.csv" / "inside"));
    EXPECT_EQ(ReadAll(existing), "old");
    EXPECT_EQ(EntryCount(dir.Path()), 2);
}

} // namespace
