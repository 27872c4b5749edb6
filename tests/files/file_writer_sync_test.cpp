// The writer with a failing fsync. The test program is linked with
// --wrap=fsync and --wrap=syncfs, so that every fsync and syncfs of the
// writer comes here first.

#include "files/file_writer.h"
#include "files/folder_writer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <set>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int __real_fsync(int descriptor);
extern "C" int __real_syncfs(int descriptor);

namespace {

namespace fs = std::filesystem;

// Set while a test wants the disk to fail; counts the calls either way.
bool failingDisk = false;
int syncCalls = 0;
// The file systems synced whole.
std::set<dev_t> syncedFileSystems;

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

extern "C" int __wrap_syncfs(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) == 0)
        syncedFileSystems.insert(status.st_dev);
    return __real_syncfs(descriptor);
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

// A folder writer that has created a file in its folder remembers that file
// system once; a file it then replaces may lie on another one (through a
// link), which must be synced at the end too.
TEST(SyncedWrite, TheFolderWriterSyncsAReplacedFileAfterANewOne)
{
    TempDir dir;
    const fs::path shared = "/dev/shm";
    struct stat here = {};
    struct stat there = {};
    if (::stat(dir.Path().c_str(), &here) != 0 || ::stat(shared.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system in /dev/shm to link to";
    const fs::path elsewhere = shared / ("j6_sync_test_" + std::to_string(::getpid()) + ".csv");
    std::ofstream(elsewhere) << "old";
    fs::create_symlink(elsewhere, dir.Path() / "linked.csv");
    FileWriteOptions unsynced;
    unsynced.sync = false;
    FolderWriter writer(dir.Path().string(), unsynced);
    EXPECT_TRUE(writer.Write((dir.Path() / "new.csv").string(), "new", true).ok);
    EXPECT_TRUE(writer.Write((dir.Path() / "linked.csv").string(), "replaced", false).ok);
    syncedFileSystems.clear();
    EXPECT_TRUE(writer.SyncWritten().ok);
    EXPECT_EQ(ReadAll(elsewhere), "replaced");
    fs::remove(elsewhere);
    EXPECT_EQ(syncedFileSystems, (std::set<dev_t>{here.st_dev, there.st_dev}));
}

} // namespace
