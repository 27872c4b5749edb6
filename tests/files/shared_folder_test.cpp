// The writer in a shared folder (sticky and writable by all, like /tmp) where
// another user has put an entry under the name a user is about to write: the
// kernel's protections of such folders hold whatever the machine's settings.

#include "files/file_writer.h"

#include "support/temp_dir.h"
#include "support/test_users.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Opens the path as any reader would, following links, so a link's name gives the content of its
// target.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A shared folder of root's beside the folder of the user who writes, which
// holds that user's notes; the other user plants entries in the shared one.
struct SharedFolderScene {
    explicit SharedFolderScene(const TestUsers &users)
        : writer(users[0]), other(users[1]), shared(dir.Path() / "shared"),
          home(dir.Path() / "home"), notes(home / "notes.txt")
    {
        // Both users must be able to pass through this folder to reach shared and home, whatever
        // mode it was created with.
        fs::permissions(dir.Path(), fs::perms(0755));
        fs::create_directory(shared);
        // The mode is set in a step of its own because the umask would take bits from a mode given
        // at creation. 01777 is the sticky bit and all rights for everyone.
        fs::permissions(shared, fs::perms(01777));
        fs::create_directory(home);
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // it changes hands.
        std::ofstream(notes) << "notes";
        // The writer owns both home and the notes, so no file permission of theirs stands in the
        // way of a write that follows a link.
        Give(home, writer);
        Give(notes, writer);
    }

    // A function of its own returning void, since ASSERT cannot be used in a constructor. A
    // failure ends only this function: the test is marked as failed but goes on.
    static void Give(const fs::path &path, const TestUser &user)
    {
        // lchown changes a link itself. With chown, giving away job.csv would hand over the notes
        // it points to and leave the link with root.
        ASSERT_EQ(::lchown(path.c_str(), user.uid, user.gid), 0) << path;
    }

    // A symbolic link of user in the shared folder.
    void Link(const std::string &name, const fs::path &target, const TestUser &user) const
    {
        fs::create_symlink(target, shared / name);
        Give(shared / name, user);
    }

    std::string In(const std::string &name) const { return (shared / name).string(); }

    // Members are initialised in the order declared here, not that of the constructor's list:
    // shared and home are built from dir, and notes from home.
    TempDir dir;
    TestUser writer;
    TestUser other;
    fs::path shared;
    fs::path home;
    fs::path notes;
};

const TestUser Root{"root", 0, 0};

// Writes "new" to path as the given user and returns "ok" or the error, so that a single string
// carries the outcome back through RunAsUser.
std::string WriteAs(const TestUser &user, const std::string &path)
{
    const auto write = [&path] {
        const FileWriteResult result = WriteWholeFile(path, "new");
        return result.ok ? std::string("ok") : result.error;
    };
    // The case where root writes needs no change of user when the tests run as root, so the write
    // is called directly.
    return user.uid == ::geteuid() ? write() : RunAsUser(user, write);
}

// The link named is the one met on the way, not always the path written: for dir/notes.txt the
// message speaks of dir.
std::string NotFollowed(const std::string &link, const TestUser &owner)
{
    return "the symbolic link " + link + " belongs to user " + owner.name +
           ", not to you or to the owner of its shared folder (sticky and writable by all), "
           "and is not followed";
}

// Each case plants one link and writes through it. Links of the other user are refused, even to
// root; the writer's own link and that of root, who owns the folder, are followed to the notes.
TEST(SharedFolder, FollowsOnlyLinksOfTheUserOrOfTheFolderOwner)
{
    TestUsers users(2);
    if (!users.Made())
        GTEST_SKIP() << users.WhyNot();
    struct Case {
        const char *name;
        std::function<void(const SharedFolderScene &)> plant;
        const char *written; // in the shared folder
        bool byRoot;         // root writes instead of the user
        // After "cannot write PATH: "; empty when the write goes through.
        std::function<std::string(const SharedFolderScene &)> refusal;
    };
    // A nullptr in the last place makes an empty function, which tests as false below and so marks
    // a write that must succeed.
    const Case cases[] = {
        {"another user's link to the user's file",
         [](const SharedFolderScene &s) { s.Link("job.csv", s.notes, s.other); }, "job.csv", false,
         [](const SharedFolderScene &s) { return NotFollowed(s.In("job.csv"), s.other); }},
        {"another user's dangling link",
         [](const SharedFolderScene &s) { s.Link("job.csv", s.home / "new.csv", s.other); },
         "job.csv", false,
         [](const SharedFolderScene &s) { return NotFollowed(s.In("job.csv"), s.other); }},
        {"another user's link among the folders",
         [](const SharedFolderScene &s) { s.Link("dir", s.home, s.other); }, "dir/notes.txt", false,
         [](const SharedFolderScene &s) { return NotFollowed(s.In("dir"), s.other); }},
        {"another user's link, root writing",
         [](const SharedFolderScene &s) { s.Link("job.csv", s.notes, s.other); }, "job.csv", true,
         [](const SharedFolderScene &s) { return NotFollowed(s.In("job.csv"), s.other); }},
        {"the user's own link",
         [](const SharedFolderScene &s) { s.Link("job.csv", s.notes, s.writer); }, "job.csv", false,
         nullptr},
        {"the folder owner's link",
         [](const SharedFolderScene &s) { s.Link("job.csv", s.notes, Root); }, "job.csv", false,
         nullptr},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // A new scene for each case, since the cases reuse the name job.csv and a successful write
        // changes the notes.
        const SharedFolderScene scene(users);
        test.plant(scene);
        const std::string path = (scene.shared / test.written).string();
        // The writer could write the target directly in each case, as its owner or as root, so a
        // refusal can only come from the link.
        const std::string result = WriteAs(test.byRoot ? Root : scene.writer, path);
        if (test.refusal) {
            EXPECT_EQ(result, "cannot write " + path + ": " + test.refusal(scene));
            EXPECT_EQ(ReadAll(scene.notes), "notes");
            // Matters for the dangling link: following it would create new.csv in the user's home.
            EXPECT_FALSE(fs::exists(scene.home / "new.csv"));
        } else {
            EXPECT_EQ(result, "ok");
            EXPECT_EQ(ReadAll(scene.notes), "new");
            // The write must go through the link. Replacing the link with a new file would also
            // return "ok", but leave the notes as they were.
            EXPECT_TRUE(fs::is_symlink(scene.shared / test.written));
        }
    }
}

// Entries that are not links: those of the other user stay untouched, while a hard link gives way
// to a new file, so that the other name of the old one keeps its content.
TEST(SharedFolder, WritesNoEntryOfAnotherUserAndNoFileThroughAHardLink)
{
    TestUsers users(2);
    if (!users.Made())
        GTEST_SKIP() << users.WhyNot();
    const auto notWritten = [](const SharedFolderScene &s) {
        return s.In("job.csv") + " belongs to user " + s.other.name +
               ", not to you or to the owner of its shared folder (sticky and writable by all), "
               "and is not written";
    };
    const struct {
        const char *name;
        std::function<void(const SharedFolderScene &)> plant;
        bool refused; // else job.csv is replaced and the notes keep their content
    } cases[] = {
        {"another user's file",
         [](const SharedFolderScene &s) {
             std::ofstream(s.shared / "job.csv") << "planted";
             // Everyone may write this file as far as its mode goes, so the refusal has to come
             // from its owner.
             fs::permissions(s.shared / "job.csv", fs::perms(0666));
             s.Give(s.shared / "job.csv", s.other);
         },
         true},
        {"another user's FIFO",
         [](const SharedFolderScene &s) {
             // Opening a FIFO for writing normally waits for a reader, and none comes here, so a
             // write that simply opened it would hang instead of reporting.
             ASSERT_EQ(::mkfifo((s.shared / "job.csv").c_str(), 0666), 0);
             s.Give(s.shared / "job.csv", s.other);
         },
         true},
        // Made by root here; where fs.protected_hardlinks is 0 anyone can.
        {"a hard link to the user's own file",
         [](const SharedFolderScene &s) { fs::create_hard_link(s.notes, s.shared / "job.csv"); },
         false},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const SharedFolderScene scene(users);
        test.plant(scene);
        const fs::path job = scene.shared / "job.csv";
        struct stat before = {};
        // lstat looks at the entry itself; its inode number tells later whether the name still
        // stands for the same file.
        ASSERT_EQ(::lstat(job.c_str(), &before), 0);
        const std::string result = WriteAs(scene.writer, job.string());
        struct stat after = {};
        ASSERT_EQ(::lstat(job.c_str(), &after), 0);
        // In the hard link case job.csv and the notes are one file at first, so writing in place
        // would show up here.
        EXPECT_EQ(ReadAll(scene.notes), "notes");
        if (test.refused) {
            EXPECT_EQ(result, "cannot write " + job.string() + ": " + notWritten(scene));
            EXPECT_EQ(after.st_ino, before.st_ino);
        } else {
            EXPECT_EQ(result, "ok");
            EXPECT_EQ(ReadAll(job), "new");
            // The number cannot have been reused for the new file, because the notes still hold
            // the old inode.
            EXPECT_NE(after.st_ino, before.st_ino);
        }
    }
}

} // namespace
