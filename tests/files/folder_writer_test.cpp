/*
 * Runs FolderWriter against real temporary folders and checks it mostly by comparison with
 * WriteWholeFile, which writes one path on its own. The main test prepares two folders alike,
 * writes x.csv into one through each route, and compares the answers and then the folders'
 * contents as Entries describes them. The others cover a folder that is missing, replaced during
 * the batch or named through a link, and one writer shared by several threads. SyncWritten is
 * called where a test asks for it, after the writes it covers are finished.
 */
#include "files/folder_writer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests read files back in the same running system, so what they check does not depend on a
// sync.
FileWriteOptions Unsynced()
{
    FileWriteOptions options;
    options.sync = false;
    return options;
}

std::string ReadAll(const fs::path &path)
{
    // A file that cannot be opened reads as an empty string, so a missing file and an empty one
    // look the same to the callers.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each entry of the folder by name: its kind, permission bits and what it
// holds or points at.
std::map<std::string, std::string> Entries(const fs::path &folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        // lstat does not follow links, so a link is described as itself, and a dangling one still
        // gets its mode.
        struct stat status = {};
        ::lstat(entry.path().c_str(), &status);
        // The mode holds the file type and the permission bits in one decimal number: a regular
        // file with 0640 is octal 100640, so one holding "old" becomes "33184 old".
        std::string description = std::to_string(status.st_mode);
        if (S_ISLNK(status.st_mode))
            description += " -> " + fs::read_symlink(entry.path()).string();
        else if (S_ISREG(status.st_mode))
            description += " " + ReadAll(entry.path());
        entries[entry.path().filename().string()] = description;
    }
    return entries;
}

// Puts the file x.csv with the permission bits into a folder.
std::function<void(const fs::path &)> AFile(unsigned mode)
{
    return [mode](const fs::path &folder) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before a mode such as 0444 takes write permission away. Setting the mode explicitly also
        // keeps the umask out of it.
        std::ofstream(folder / "x.csv") << "old";
        fs::permissions(folder / "x.csv", fs::perms(mode));
    };
}

// Whatever is at the name when the write comes, and whether the writer was
// told to expect a new file there: the folder writer must leave the same
// files and give the same answer as WriteWholeFile, path for path.
TEST(FolderWriter, WritesEachFileAsWriteWholeFileDoes)
{
    const struct {
        const char *name;
        std::function<void(const fs::path &)> prepare;
        // Passed to Write as its last argument. The "appeared" cases set it to true although the
        // name is already taken.
        bool expectNew;
    } cases[] = {
        {"nothing there, as expected", [](const fs::path &) {}, true},
        {"nothing there, unexpected", [](const fs::path &) {}, false},
        {"a file there", AFile(0640), false},
        {"a file appeared", AFile(0640), true},
        {"a read-only file appeared", AFile(0444), true},
        {"a dangling link appeared",
         [](const fs::path &f) { fs::create_symlink("target.csv", f / "x.csv"); }, true},
        {"a link to a file appeared",
         [](const fs::path &f) {
             std::ofstream(f / "target.csv") << "old";
             fs::create_symlink("target.csv", f / "x.csv");
         },
         true},
        {"a folder appeared", [](const fs::path &f) { fs::create_directory(f / "x.csv"); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path byFolder = dir.Path() / "byFolder";
        const fs::path byPath = dir.Path() / "byPath";
        // Both folders get the same preparation. The links use the relative target "target.csv",
        // so each resolves inside its own folder while its text is equal in both.
        for (const fs::path &folder : {byFolder, byPath}) {
            fs::create_directory(folder);
            c.prepare(folder);
        }
        FolderWriter writer(byFolder.string(), Unsynced());
        const FileWriteResult written =
            writer.Write((byFolder / "x.csv").string(), "new", c.expectNew);
        const FileWriteResult expected =
            WriteWholeFile((byPath / "x.csv").string(), "new", Unsynced());
        EXPECT_EQ(written.ok, expected.ok);
        EXPECT_EQ(written.error.empty(), expected.error.empty());
        if (!expected.error.empty()) {
            // The messages name the path written, so the two differ in the folder. Swapping
            // byFolder for byPath makes ".../byFolder/x.csv" into ".../byPath/x.csv", and the rest
            // must then match word for word.
            const std::string folderName = byFolder.string();
            std::string error = written.error;
            error.replace(error.find(folderName), folderName.size(), byPath.string());
            EXPECT_EQ(error, expected.error);
        }
        // Compared for failed writes as well: a leftover file under another name or a changed mode
        // shows up as a difference.
        EXPECT_EQ(Entries(byFolder), Entries(byPath));
        EXPECT_TRUE(writer.SyncWritten().ok);
    }
}

TEST(FolderWriter, AFolderThatCannotBeOpenedAnswersAsEachWriteWould)
{
    TempDir dir;
    const std::string path = (dir.Path() / "missing" / "x.csv").string();
    // The folder is never created. The constructor returns no result, so the failure has to come
    // out of Write, with the same message for the same path.
    FolderWriter writer((dir.Path() / "missing").string(), Unsynced());
    const FileWriteResult written = writer.Write(path, "new", true);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, WriteWholeFile(path, "new", Unsynced()).error);
}

// The folder is opened once: a link to somewhere else put in its place during
// the batch does not draw the new files after it.
TEST(FolderWriter, CreatesNewFilesInTheFolderItOpened)
{
    TempDir dir;
    const fs::path out = dir.Path() / "out";
    const fs::path elsewhere = dir.Path() / "elsewhere";
    fs::create_directory(out);
    fs::create_directory(elsewhere);
    FolderWriter writer(out.string(), Unsynced());
    // This write comes before the rename, so the writer has the folder open by the time its name
    // is given away.
    ASSERT_TRUE(writer.Write((out / "a.csv").string(), "a", true).ok);
    fs::rename(out, dir.Path() / "opened");
    // From here the path out/b.csv leads by name into elsewhere, while the opened folder is now
    // called "opened". The second write must still land in the latter.
    fs::create_directory_symlink("elsewhere", out);
    EXPECT_TRUE(writer.Write((out / "b.csv").string(), "b", true).ok);
    EXPECT_EQ(ReadAll(dir.Path() / "opened" / "a.csv"), "a");
    EXPECT_EQ(ReadAll(dir.Path() / "opened" / "b.csv"), "b");
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

// A folder named through a link is reached as WriteWholeFile reaches it.
TEST(FolderWriter, AFolderNamedThroughALinkIsReachedAsByEachWrite)
{
    TempDir dir;
    fs::create_directory(dir.Path() / "real");
    fs::create_directory_symlink("real", dir.Path() / "link");
    const std::string path = (dir.Path() / "link" / "x.csv").string();
    FolderWriter writer((dir.Path() / "link").string(), Unsynced());
    const FileWriteResult written = writer.Write(path, "new", true);
    const std::string byFolder = ReadAll(dir.Path() / "real" / "x.csv");
    // Removed so that WriteWholeFile finds the same state as the folder writer did, with nothing
    // at the name. The content was read beforehand for the comparison below.
    fs::remove(dir.Path() / "real" / "x.csv");
    const FileWriteResult expected = WriteWholeFile(path, "new", Unsynced());
    EXPECT_EQ(written.ok, expected.ok);
    EXPECT_EQ(written.error, expected.error);
    EXPECT_EQ(byFolder, ReadAll(dir.Path() / "real" / "x.csv"));
}

TEST(FolderWriter, TakesFilesFromSeveralThreadsAtOnce)
{
    TempDir dir;
    FolderWriter writer(dir.Path().string(), Unsynced());
    constexpr int kThreads = 4;
    constexpr int kFilesEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The loop variable t is copied because it changes while the threads run. The writer and
        // dir are shared by reference, which holds because the threads are joined before either
        // goes out of scope.
        threads.emplace_back([&writer, &dir, t] {
            for (int i = 0; i < kFilesEach; ++i) {
                // The name joins thread and index, as in "2_17", so the 200 files are distinct and
                // no two threads write the same one. The name is also the content, so mixed-up
                // writes would be noticed.
                const std::string name = std::to_string(t) + "_" + std::to_string(i);
                EXPECT_TRUE(writer.Write((dir.Path() / name).string(), name, true).ok);
            }
        });
    }
    // The files are read and SyncWritten is called only once no thread is writing any more.
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kFilesEach; ++i) {
            const std::string name = std::to_string(t) + "_" + std::to_string(i);
            EXPECT_EQ(ReadAll(dir.Path() / name), name);
        }
    }
    EXPECT_TRUE(writer.SyncWritten().ok);
}

} // namespace
