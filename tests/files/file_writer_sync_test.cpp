// The writer with a failing fsync. The test program is linked with
// --wrap=fsync, so that every fsync of the writer comes here first.

#include "files/file_writer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

extern "C" int __real_fsync(int descriptor);

namespace {

namespace fs = std::filesystem;

// Set while a test wants the disk to fail; counts the calls either way.
bool failingDisk = false;
int syncCalls = 0;

std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Entries(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

extern "C" int __wrap_fsync(int descriptor)
{
    ++syncCalls;
    if (failingDisk) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(descriptor);
}

namespace {

// The new content is synced before it takes the file's name: a disk that
// fails to sync it leaves the old file, or none, and says so.
TEST(SyncedWrite, AFailingSyncLeavesTheOldContentAndSaysWhy)
{
    const struct {
        const char *name;
        std::optional<std::string> old; // nothing: no file there yet
    } cases[] = {
        {"a file to replace", std::string("old content")},
        {"a new file", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = (dir.Path() / "out.csv").string();
        if (c.old)
            dir.WriteFile("out.csv", *c.old);
        failingDisk = true;
        syncCalls = 0;
        const FileWriteResult result = WriteWholeFile(path, "new content");
        failingDisk = false;
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "cannot write " + path + ": Input/output error");
        EXPECT_EQ(syncCalls, 1);
        if (c.old) {
            EXPECT_EQ(ReadAll(path), *c.old);
        }
        EXPECT_EQ(Entries(dir.Path()),
                  c.old ? std::vector<std::string>{"out.csv"} : std::vector<std::string>{});
    }
}

TEST(SyncedWrite, SyncsTheFileAndItsFolderUnlessAskedNotTo)
{
    for (const bool sync : {true, false}) {
        SCOPED_TRACE(sync);
        TempDir dir;
        const std::string path = dir.WriteFile("out.csv", "old content");
        FileWriteOptions options;
        options.sync = sync;
        syncCalls = 0;
        const FileWriteResult result = WriteWholeFile(path, "new content", options);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(syncCalls, sync ? 2 : 0);
        EXPECT_EQ(ReadAll(path), "new content");
    }
}

} // namespace
