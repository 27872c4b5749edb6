/*
 * Checks WriteWholeFile and SyncFileSystems on real files, links, pipes, devices and access
 * rights. Most tests prepare a temporary folder, write once, then compare content, inode number
 * and folder entries: a new inode means the file was replaced by a new one, the same inode that it
 * was written in place, and an extra entry that a temporary file was left behind. Tests that need
 * another user run the write in a child process when they run as root. The last two start a helper
 * program and kill it, to see what an interrupted writer leaves and what the next one clears away.
 */
#include "files/file_descriptor.h"
#include "files/file_writer.h"
#include "files/posix/temporary_file.h"

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/test_users.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Serves as user and as group number; the access control lists below spell it out as 65534.
constexpr uid_t Nobody = 65534;

// A file that cannot be opened reads as an empty string, so callers that must tell the two apart
// check more than the content.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A set, because a folder lists its entries in no fixed order. Hidden names are included, so a
// leftover temporary file shows up.
std::set<std::string> EntryNames(const fs::path &folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Describes a link itself, not its target. On failure the calling test is marked as failed but
// goes on, with a status of zeros.
struct stat Lstat(const fs::path &path)
{
    struct stat entry = {};
    EXPECT_EQ(::lstat(path.c_str(), &entry), 0) << path;
    return entry;
}

// Everything below folder as a name -> what is there: a regular file's
// identity and content, a link's target, or the kind of entry. Links are
// never followed.
void AddToSnapshot(const fs::path &folder, const std::string &prefix,
                   std::map<std::string, std::string> &snapshot)
{
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::string name = prefix + entry.path().filename().string();
        // A regular file is recorded with its inode number, so that replacing it by an equal copy
        // counts as a change too.
        const struct stat status = Lstat(entry.path());
        if (S_ISLNK(status.st_mode))
            snapshot[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (S_ISREG(status.st_mode))
            snapshot[name] = "file " + std::to_string(status.st_ino) + " " + ReadAll(entry.path());
        else
            snapshot[name] = "mode " + std::to_string(status.st_mode);
        // The status comes from lstat, so a link to a folder is not entered and a link to its own
        // folder cannot make this recurse for ever.
        if (S_ISDIR(status.st_mode))
            AddToSnapshot(entry.path(), name + "/", snapshot);
    }
}

std::map<std::string, std::string> Snapshot(const fs::path &folder)
{
    std::map<std::string, std::string> snapshot;
    AddToSnapshot(folder, "", snapshot);
    return snapshot;
}

// Runs the write as an unprivileged user: the user "nobody" in a child
// process when the test runs as root, else the test's own user.
FileWriteResult WriteAsUnprivilegedUser(const std::string &path, std::string_view bytes)
{
    if (::geteuid() != 0)
        return WriteWholeFile(path, bytes);
    // Only a text comes back from the child process, so an empty one stands for success and any
    // other is the error of the write.
    const std::string error = RunAsUser({"nobody", Nobody, Nobody}, [&] {
        const FileWriteResult result = WriteWholeFile(path, bytes);
        return result.ok ? std::string() : result.error;
    });
    return {error.empty(), error};
}

TEST(WriteWholeFile, ReplacesTheFileAndLeavesNothingBehind)
{
    TempDir dir;
    const std::string path = dir.WriteFile("out.csv", "old");
    // The new file is made while the old one still exists, so the two cannot share an inode
    // number.
    const ino_t oldFile = Lstat(path).st_ino;
    const FileWriteResult result = WriteWholeFile(path, "new\r\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(ReadAll(path), "new\r\n");
    EXPECT_NE(Lstat(path).st_ino, oldFile); // replaced, not overwritten
    EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"out.csv"});
}

TEST(WriteWholeFile, WritesThroughSymbolicLinksWhichStayLinks)
{
    struct Case {
        const char *name;
        // Made in this order below the temporary folder. A relative target counts from the folder
        // of its link: "real.csv" in data/link means data/real.csv.
        std::vector<std::pair<std::string, std::string>> links; // name -> target
        const char *written;
        const char *file; // where the bytes must land
        bool fileExists;
    };
    const Case cases[] = {
        {"a chain of links",
         {{"first", "second"}, {"second", "data/real.csv"}},
         "first",
         "data/real.csv",
         true},
        {"a link found through a linked folder",
         {{"dir", "data"}, {"data/link", "real.csv"}},
         "dir/link",
         "data/real.csv",
         true},
        {"a relative target with ..",
         {{"data/up", "../data/./real.csv"}},
         "data/up",
         "data/real.csv",
         true},
        {"an absolute target", {{"abs", "ABS/data/real.csv"}}, "abs", "data/real.csv", true},
        {"a dangling link",
         {{"dangling", "data/created.csv"}},
         "dangling",
         "data/created.csv",
         false},
        {"a dangling chain",
         {{"one", "two"}, {"two", "data/created.csv"}},
         "one",
         "data/created.csv",
         false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        fs::create_directory(dir.Path() / "data");
        if (test.fileExists)
            dir.WriteFile("data/real.csv", "old content");
        std::map<std::string, std::string> linkTargets;
        // Taken by value, since the target may be rewritten below while the case itself is const.
        for (auto [link, target] : test.links) {
            // The temporary folder is known only at run time, so "ABS/" stands for it:
            // "ABS/data/real.csv" becomes the folder's path followed by /data/real.csv.
            if (target.rfind("ABS/", 0) == 0)
                target = (dir.Path() / target.substr(4)).string();
            fs::create_symlink(target, dir.Path() / link);
            linkTargets[link] = target;
        }
        const std::string path = (dir.Path() / test.written).string();
        const FileWriteResult result = WriteWholeFile(path, "new");
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(ReadAll(dir.Path() / test.file), "new");
        // symlink_status does not follow links, so this fails if a link stands where the bytes
        // should have landed.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.Path() / test.file)));
        for (const auto &[link, target] : linkTargets)
            EXPECT_EQ(fs::read_symlink(dir.Path() / link).string(), target) << link;
        // The folder may hold the written file and the links the case made there, nothing else.
        // For "data/link" the substr drops "data/", which gives {"link", "real.csv"}.
        std::set<std::string> inData{fs::path(test.file).filename().string()};
        for (const auto &[link, target] : linkTargets)
            if (link.rfind("data/", 0) == 0)
                inData.insert(link.substr(5));
        EXPECT_EQ(EntryNames(dir.Path() / "data"), inData);
    }
}

TEST(WriteWholeFile, RefusesWithTheReasonAndChangesNothing)
{
    struct Case {
        const char *name;
        std::function<void(const TempDir &)> setUp;
        const char *written;
        bool followLinks;
        const char *reason; // after "cannot write PATH: "; empty: "PATH is read-only"
    };
    // No write bit for anybody. The refusal is expected from root as well, whom the kernel itself
    // would let write.
    const auto readOnlyFile = [](const TempDir &dir) {
        fs::permissions(dir.WriteFile("ro.csv", "keep"), fs::perms(0444));
    };
    // The same file can be reached as data/out.csv and through a linked folder as link/out.csv.
    const auto linkedFolder = [](const TempDir &dir) {
        fs::create_directory(dir.Path() / "data");
        dir.WriteFile("data/out.csv", "keep");
        fs::create_symlink("data", dir.Path() / "link");
    };
    // The reasons are the system's own texts. The FIFO case expects the error of a non-blocking
    // open without a reader; a blocking open would wait here for ever.
    const Case cases[] = {
        {"a link loop",
         [](const TempDir &dir) {
             fs::create_symlink("b", dir.Path() / "a");
             fs::create_symlink("a", dir.Path() / "b");
         },
         "a", true, "Too many levels of symbolic links"},
        {"a link to itself", [](const TempDir &dir) { fs::create_symlink("a", dir.Path() / "a"); },
         "a", true, "Too many levels of symbolic links"},
        {"a folder",
         [](const TempDir &dir) { fs::create_directories(dir.Path() / "out.csv" / "inside"); },
         "out.csv", true, "Is a directory"},
        {"a path ending in a slash",
         [](const TempDir &dir) { fs::create_directory(dir.Path() / "folder"); }, "folder/", true,
         "Is a directory"},
        {"a missing folder", [](const TempDir &) {}, "missing/out.csv", true,
         "No such file or directory"},
        {"a file as a folder", [](const TempDir &dir) { dir.WriteFile("file", "keep"); },
         "file/out.csv", true, "Not a directory"},
        {"a file without write permission", readOnlyFile, "ro.csv", true, ""},
        {"a link to a file without write permission",
         [&](const TempDir &dir) {
             readOnlyFile(dir);
             fs::create_symlink("ro.csv", dir.Path() / "link");
         },
         "link", true, ""},
        {"a FIFO without a reader",
         [](const TempDir &dir) { ::mkfifo((dir.Path() / "fifo").c_str(), 0666); }, "fifo", true,
         "No such device or address"},
        {"no links: a link at the file",
         [](const TempDir &dir) {
             dir.WriteFile("real.csv", "keep");
             fs::create_symlink("real.csv", dir.Path() / "link");
         },
         "link", false, "Too many levels of symbolic links"},
        {"no links: a dangling link",
         [](const TempDir &dir) { fs::create_symlink("new.csv", dir.Path() / "link"); }, "link",
         false, "Too many levels of symbolic links"},
        {"no links: a link at the folder", linkedFolder, "link/out.csv", false,
         "Too many levels of symbolic links"},
        {"no links: a link among the folders",
         [&](const TempDir &dir) {
             linkedFolder(dir);
             // "self" leads back to data, so the path names an existing file, but with a link in
             // the middle instead of at either end.
             fs::create_symlink(".", dir.Path() / "data" / "self");
         },
         "data/self/out.csv", false, "Too many levels of symbolic links"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        test.setUp(dir);
        // Taken after the set-up, so that a difference at the end can only come from the refused
        // write.
        const auto before = Snapshot(dir.Path());
        const std::string path = (dir.Path() / test.written).string();
        FileWriteOptions options;
        options.followLinks = test.followLinks;
        const FileWriteResult result = WriteWholeFile(path, "new", options);
        EXPECT_FALSE(result.ok);
        // An empty reason begins with the terminating zero, which selects the read-only message;
        // that one has no "cannot write" in front.
        EXPECT_EQ(result.error, *test.reason ? "cannot write " + path + ": " + test.reason
                                             : path + " is read-only");
        EXPECT_EQ(Snapshot(dir.Path()), before);
    }
}

TEST(WriteWholeFile, WithoutFollowingLinksWritesAPlainPath)
{
    TempDir dir;
    fs::create_directory(dir.Path() / "data");
    FileWriteOptions options;
    options.followLinks = false;
    // The first round finds no file and creates it, the second replaces it.
    for (const char *content : {"created", "replaced"}) {
        const std::string path = (dir.Path() / "data" / "out.reg").string();
        const FileWriteResult result = WriteWholeFile(path, content, options);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(ReadAll(path), content);
    }
}

TEST(WriteWholeFile, KeepsTheReplacedFilesModeOwnerAndGroup)
{
    const bool root = ::geteuid() == 0;
    // 02750 carries the set-group-ID bit besides the permissions, which the mask 07777 below keeps
    // in the comparison.
    for (const mode_t mode : {0640, 0600, 0664, 0755, 02750}) {
        SCOPED_TRACE(std::to_string(mode));
        TempDir dir;
        const std::string path = dir.WriteFile("out.csv", "old");
        // Only root can give a file away; the writer must give it back.
        const uid_t owner = root ? 1234 : ::geteuid();
        const gid_t group = root ? 5678 : ::getegid();
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
        // After the chown, because changing the owner can clear the set-group-ID bit.
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const ino_t oldFile = Lstat(path).st_ino;
        const FileWriteResult result = WriteWholeFile(path, "new");
        EXPECT_TRUE(result.ok) << result.error;
        const struct stat written = Lstat(path);
        EXPECT_EQ(written.st_mode & 07777, mode);
        EXPECT_EQ(written.st_uid, owner);
        EXPECT_EQ(written.st_gid, group);
        EXPECT_NE(written.st_ino, oldFile);
        EXPECT_EQ(ReadAll(path), "new");
    }
}

// The new file belongs to whoever writes, as the old one did when the same
// user wrote it (root included): then only the permission bits the umask took
// from the new file, and the set-group-ID bit, have to be put back.
TEST(WriteWholeFile, KeepsTheModeWhenTheOwnerStaysTheSame)
{
    const mode_t previous = ::umask(022);
    // With umask 022 a file created as 0664 comes out as 0644, so the group's write bit survives
    // only if the writer sets the mode afterwards.
    for (const mode_t mode : {0664, 02750}) {
        SCOPED_TRACE(std::to_string(mode));
        TempDir dir;
        const std::string path = dir.WriteFile("out.csv", "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const struct stat old = Lstat(path);
        // The case tested here needs an old file that belongs to the writing user; with another
        // owner the writer would have to change that too.
        ASSERT_EQ(old.st_uid, ::geteuid());
        const FileWriteResult result = WriteWholeFile(path, "new");
        EXPECT_TRUE(result.ok) << result.error;
        const struct stat written = Lstat(path);
        EXPECT_NE(written.st_ino, old.st_ino); // replaced, not written in place
        EXPECT_EQ(written.st_mode & 07777, mode);
        EXPECT_EQ(written.st_uid, old.st_uid);
        EXPECT_EQ(written.st_gid, old.st_gid);
        EXPECT_EQ(ReadAll(path), "new");
    }
    ::umask(previous);
}

TEST(WriteWholeFile, GivesANewFileTheModeOfTheUmask)
{
    TempDir dir;
    // 0666 without the masked bits: 022 gives 0644, 027 gives 0640 and 077 gives 0600. The names
    // use the decimal values: new18, new23 and new63.
    for (const mode_t umask : {022, 027, 077}) {
        SCOPED_TRACE(std::to_string(umask));
        const std::string path = (dir.Path() / ("new" + std::to_string(umask))).string();
        // The umask holds for the whole process, so it is changed for the write alone and put back
        // before anything is checked.
        const mode_t previous = ::umask(umask);
        const FileWriteResult result = WriteWholeFile(path, "new");
        ::umask(previous);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(Lstat(path).st_mode & 07777, 0666 & ~umask);
    }
}

// The access control list as getfacl shows it, numbers for names.
std::string AccessControlList(const std::string &path)
{
    // The header would show the file's name and owner, which do not belong to the list. A failure
    // is returned as text, so that a failed comparison prints its reason.
    const ChildProcessResult shown =
        RunChildProcess({"/usr/bin/getfacl", "--omit-header", "--numeric", path});
    return shown.exitStatus == 0 ? shown.standardOutput : "getfacl failed: " + shown.standardError;
}

// False when setfacl fails, for instance on a file system without such lists; the callers then
// skip their test.
bool SetAccessControlList(const std::string &option, const std::string &list,
                          const std::string &path)
{
    return RunChildProcess({"/usr/bin/setfacl", option, list, path}).exitStatus == 0;
}

std::string UserAttribute(const std::string &path)
{
    // getxattr adds no terminating zero. One byte of the zeroed buffer is held back from it, so
    // the value always ends as a string.
    char value[64] = {};
    const ssize_t length = ::getxattr(path.c_str(), "user.origin", value, sizeof value - 1);
    return length < 0 ? std::string("none: ") + std::strerror(errno) : std::string(value);
}

// A list that gives the group nothing but a named user read and write
// (getfacl shows "group::---", "mask::rw-"), and an attribute of the user's
// own: the file that replaces it has the same, so that neither the group
// gains access nor the named user loses it.
TEST(WriteWholeFile, KeepsTheAccessControlListAndTheUsersAttributes)
{
    if (::access("/usr/bin/setfacl", X_OK) != 0)
        GTEST_SKIP() << "no setfacl (Debian's acl) to give a file an access control list";
    TempDir dir;
    const std::string path = dir.WriteFile("out.csv", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    // With a list, the group bits of the mode show the mask and not the group's own rights: the
    // mode still reads 0660 although the group has none. A writer that copied the mode alone would
    // give the group read and write.
    if (!SetAccessControlList("-m", "u:65534:rw,g::-,m::rw", path))
        GTEST_SKIP() << "the temporary folder's file system keeps no access control lists";
    // 8 is the length of "measured" without its terminating zero.
    if (::setxattr(path.c_str(), "user.origin", "measured", 8, 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes: "
                     << std::strerror(errno);
    const std::string list = AccessControlList(path);
    // Makes sure that the list really names the user and is not the text of a failed getfacl,
    // before it serves as the expected value.
    ASSERT_NE(list.find("user:65534:rw-"), std::string::npos) << list;
    const struct stat before = Lstat(path);
    const FileWriteResult result = WriteWholeFile(path, "new");
    EXPECT_TRUE(result.ok) << result.error;
    const struct stat after = Lstat(path);
    EXPECT_NE(after.st_ino, before.st_ino); // replaced whole, not written in place
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(AccessControlList(path), list);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(UserAttribute(path), "measured");
}

// A folder's default list goes to new files, but a file that never had a
// list of its own does not get one when it is replaced.
TEST(WriteWholeFile, GivesAReplacedFileNoListItNeverHad)
{
    if (::access("/usr/bin/setfacl", X_OK) != 0)
        GTEST_SKIP() << "no setfacl (Debian's acl) to give a folder a default list";
    TempDir dir;
    const std::string path = dir.WriteFile("out.csv", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Read before the folder gets its default list, so it is the plain list of mode 0600.
    const std::string list = AccessControlList(path);
    if (!SetAccessControlList("-m", "d:u:65534:rw", dir.Path().string()))
        GTEST_SKIP() << "the temporary folder's file system keeps no access control lists";
    const FileWriteResult result = WriteWholeFile(path, "new");
    EXPECT_TRUE(result.ok) << result.error;
    // An entry inherited from the folder would show here as an additional line for user 65534.
    EXPECT_EQ(AccessControlList(path), list);
    EXPECT_EQ(Lstat(path).st_mode & 07777, 0600u);
}

TEST(WriteWholeFile, WritesAHardLinkedFileInPlaceForAllItsNames)
{
    TempDir dir;
    const std::string path = dir.WriteFile("a.csv", "old content, longer than the new");
    const fs::path other = dir.Path() / "b.csv";
    fs::create_hard_link(path, other);
    const ino_t file = Lstat(path).st_ino;
    // Shorter than the old content, then much longer, then empty: the first and the last show that
    // the rest of the former content is cut off.
    for (const std::string &content :
         {std::string("short"), std::string(100000, 'x'), std::string()}) {
        SCOPED_TRACE(content.size());
        const FileWriteResult result = WriteWholeFile(path, content);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(ReadAll(path), content);
        EXPECT_EQ(ReadAll(other), content);
        // Putting a new file under one name would leave the other name with the old content, so
        // the inode has to stay.
        EXPECT_EQ(Lstat(path).st_ino, file);
    }
    EXPECT_EQ(EntryNames(dir.Path()), (std::set<std::string>{"a.csv", "b.csv"}));
}

// A folder holding out.csv ("old content") that the unprivileged user of
// WriteAsUnprivilegedUser can reach.
struct ReachableFolder {
    ReachableFolder() : folder(dir.Path() / "folder")
    {
        // Another user must be able to pass through the temporary folder to reach the one inside.
        fs::permissions(dir.Path(), fs::perms(0755));
        fs::create_directory(folder);
        file = dir.WriteFile("folder/out.csv", "old content");
    }
    // Declared before folder, which is initialised from its path.
    TempDir dir;
    fs::path folder;
    std::string file;
};

// Writes out.csv in a folder of folderOwner as an unprivileged user (root
// standing for any other user) and expects it overwritten in place.
void ExpectWrittenInPlace(uid_t folderOwner, uid_t fileOwner)
{
    const ReachableFolder shared;
    const fs::path &folder = shared.folder;
    const std::string &path = shared.file;
    // As root, real owners are set. A file of root gets 0666, so that the unprivileged user may
    // write it; a file of that user needs no more than 0644.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), folderOwner, folderOwner), 0);
        ASSERT_EQ(::chown(path.c_str(), fileOwner, fileOwner), 0);
        ASSERT_EQ(::chmod(path.c_str(), fileOwner == 0 ? 0666 : 0644), 0);
    } else if (folderOwner == 0) {
        // Without root the folder cannot be given away. Taking its write bit has the same effect:
        // no new file can be made in it.
        fs::permissions(folder, fs::perms(0555));
    }
    const struct stat before = Lstat(path);
    const FileWriteResult result = WriteAsUnprivilegedUser(path, "new");
    // Write permission comes back before the checks, so that the temporary folder can be emptied
    // afterwards whatever they find.
    fs::permissions(folder, fs::perms(0755));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadAll(path), "new");
    const struct stat after = Lstat(path);
    // Inode, owner and mode all stay, as they do when a file is opened and written rather than
    // replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(EntryNames(folder), std::set<std::string>{"out.csv"});
}

TEST(WriteWholeFile, WritesInPlaceWhereTheFolderTakesNoNewFile)
{
    // The user may write the file but cannot create another one beside it, as the folder belongs
    // to root or has lost its write bit.
    ExpectWrittenInPlace(0, ::geteuid() == 0 ? Nobody : ::geteuid());
}

TEST(WriteWholeFile, WritesInPlaceWhereTheOwnerCouldNotBeKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user for the test to write";
    // The user could put a new file into their own folder but could not give it to root, so
    // replacing would change the owner.
    ExpectWrittenInPlace(Nobody, 0);
}

// Replacing goes through the folder, but the file itself must be writable.
TEST(WriteWholeFile, RefusesAFileTheUserMayNotWriteInTheirOwnFolder)
{
    const ReachableFolder shared;
    const fs::path &folder = shared.folder;
    const std::string &path = shared.file;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), Nobody, Nobody), 0);
        // "nobody" owns the folder and could rename a new file over this one, but has no right to
        // write the file itself.
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0); // root's
    } else {
        // The kernel looks at the owner's bits first, so the owner is refused although the group
        // may write.
        ASSERT_EQ(::chmod(path.c_str(), 0464), 0); // writable by the group only
    }
    const auto before = Snapshot(folder);
    const FileWriteResult result = WriteAsUnprivilegedUser(path, "new");
    EXPECT_FALSE(result.ok);
    // Some write bit is set, so this is the system's refusal and not the "is read-only" of a file
    // with mode 0444.
    EXPECT_EQ(result.error, "cannot write " + path + ": Permission denied");
    EXPECT_EQ(Snapshot(folder), before);
}

TEST(WriteWholeFile, WritesIntoDevices)
{
    TempDir dir;
    // As root the test makes its own null device rather than risk the
    // system's; otherwise the system's cannot be replaced anyway.
    std::string device = "/dev/null";
    if (::geteuid() == 0) {
        device = (dir.Path() / "null").string();
        // Making a device node can be forbidden even to root, as in some containers.
        if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    }
    const FileWriteResult result = WriteWholeFile(device, "new");
    EXPECT_TRUE(result.ok) << result.error;
    // Replacing would have put a regular file in place of the device.
    EXPECT_TRUE(S_ISCHR(Lstat(device).st_mode));
}

TEST(WriteWholeFile, WritesIntoAFifoWithAReaderEveryByte)
{
    TempDir dir;
    const fs::path fifo = dir.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    fs::create_symlink("fifo", dir.Path() / "link");
    // Opened before the write, so that the writer finds a reader. Without O_NONBLOCK this open
    // would itself wait for a writer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // More than a pipe holds: the writer must wait for the reader.
    const std::string content(1 << 20, 'f');
    std::atomic<bool> writerDone{false};
    std::string received;
    std::thread reading([&] {
        char buffer[65536];
        for (;;) {
            // Looked at before the read: a read of 0 bytes also happens while no writer has the
            // FIFO open, and means the end only if the writer had finished before. Asked
            // afterwards, bytes written between the two would be lost.
            const bool done = writerDone;
            const ssize_t count = ::read(reader, buffer, sizeof buffer);
            if (count > 0)
                received.append(buffer, static_cast<std::size_t>(count));
            else if (done && count == 0)
                return;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const FileWriteResult result = WriteWholeFile((dir.Path() / "link").string(), content);
    // Set once the write has returned. The join must come before received is used, since nothing
    // else guards it between the threads.
    writerDone = true;
    reading.join();
    ::close(reader);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(received.size(), content.size());
    EXPECT_EQ(received, content);
    // The FIFO and the link to it are still there; neither was replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(Lstat(fifo).st_mode));
    EXPECT_TRUE(S_ISLNK(Lstat(dir.Path() / "link").st_mode));
}

#ifdef __linux__
// /dev/stdout is a link to /proc/self/fd/1, which names an open file, not a
// path: a pipe there must receive the bytes.
TEST(WriteWholeFile, WritesIntoAPipeNamedByAProcessLink)
{
    TempDir dir;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // For a pipe, the target text of such a link is no path in the file system, so a writer that
    // resolved it by hand would look for a file that does not exist.
    const std::string procLink = "/proc/self/fd/" + std::to_string(pipeEnds[1]);
    fs::create_symlink(procLink, dir.Path() / "stdout");
    for (const std::string &path : {procLink, (dir.Path() / "stdout").string()}) {
        SCOPED_TRACE(path);
        // Written and read in one thread, which works because five bytes fit into the pipe without
        // a reader taking them.
        const FileWriteResult result = WriteWholeFile(path, "a;b\r\n");
        EXPECT_TRUE(result.ok) << result.error;
        char buffer[16] = {};
        EXPECT_EQ(::read(pipeEnds[0], buffer, sizeof buffer), 5);
        EXPECT_STREQ(buffer, "a;b\r\n");
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    // No temporary file and no file named after the pipe has appeared beside the link.
    EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"stdout"});
}
#endif

// A pipe whose reader has gone (`j6_kurvex p.ini /dev/stdout | head -c 10`):
// the write fails with the reason, and this process lives on, SIGPIPE neither
// ending it nor left pending.
TEST(WriteWholeFile, ReportsAPipeWhoseReaderWentAwayAsAFailedWrite)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    const std::string path = "/proc/self/fd/" + std::to_string(pipeEnds[1]);
    // Writing to a pipe without a reader fails with EPIPE and raises SIGPIPE, whose default action
    // ends the process.
    const FileWriteResult result = WriteWholeFile(path, std::string(1 << 17, 'x'));
    ::close(pipeEnds[1]);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "cannot write " + path + ": Broken pipe");
    // A SIGPIPE that was blocked during the write and then left pending would still end the
    // process as soon as it is unblocked.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST(WriteWholeFile, HandlesNamesUpToTheLongestAFolderTakes)
{
    // 255 bytes is the usual limit for one name. A temporary name formed by adding to the target's
    // name would no longer fit at the longer lengths.
    for (const std::size_t length : {240, 250, 255}) {
        SCOPED_TRACE(length);
        TempDir dir;
        // The four characters of ".csv" count too: 251 times 'n' and the ending make 255.
        const std::string name = std::string(length - 4, 'n') + ".csv";
        const std::string path = (dir.Path() / name).string();
        for (const char *content : {"created", "replaced"}) {
            const FileWriteResult result = WriteWholeFile(path, content);
            EXPECT_TRUE(result.ok) << result.error;
            EXPECT_EQ(ReadAll(path), content);
        }
        EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{name});
    }
}

TEST(WriteWholeFile, OnlyWhenChangedLeavesAnEqualFileAlone)
{
    TempDir dir;
    const std::string path = dir.WriteFile("out.reg", "same");
    FileWriteOptions options;
    options.onlyWhenChanged = true;
    // Each round starts from the content the round before left. "same" finds itself and changes
    // nothing; the other three differ from what they find, one of them by being empty.
    for (const char *content : {"same", "", "same but longer", "sane"}) {
        SCOPED_TRACE(content);
        const std::string before = ReadAll(path);
        const ino_t file = Lstat(path).st_ino;
        EXPECT_TRUE(WriteWholeFile(path, content, options).ok);
        EXPECT_EQ(ReadAll(path), content);
        // The inode stays exactly when the content was equal: an equal file is not even replaced
        // by a copy of itself.
        EXPECT_EQ(Lstat(path).st_ino == file, before == content);
    }
}

TEST(SyncFileSystems, SyncsEveryFileSystemAndNamesAPathItCannot)
{
    TempDir dir;
    FileWriteOptions unsynced;
    // The writes leave the syncing to SyncFileSystems, which is how the two are meant to be
    // combined for several files.
    unsynced.sync = false;
    const std::string first = (dir.Path() / "a.csv").string();
    const std::string second = (dir.Path() / "b.csv").string();
    ASSERT_TRUE(WriteWholeFile(first, "a", unsynced).ok);
    ASSERT_TRUE(WriteWholeFile(second, "b", unsynced).ok);
    // Two files of one file system and a device on another: neither the repetition nor the device
    // may be an error.
    const FileWriteResult synced = SyncFileSystems({first, second, "/dev/null"});
    EXPECT_TRUE(synced.ok) << synced.error;
    EXPECT_EQ(synced.error, "");

    const std::string missing = (dir.Path() / "missing.csv").string();
    // The missing path stands between two good ones, so the message must pick it out and not just
    // name the first or the last.
    const FileWriteResult failed = SyncFileSystems({first, missing, second});
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "cannot write " + missing + ": No such file or directory");
}

// A name with a line break or bytes that are not UTF-8 comes quoted, so that
// the message stays one line of text: in both forms of the failure.
TEST(WriteWholeFile, FailuresQuoteNamesWithControlCharacters)
{
    TempDir dir;
    const std::string folder = dir.Path().string();
    const std::string missing = folder + "/no\nfolder/a.csv";
    // The quoting is that of a shell: the quoted text is closed, the line break is written as
    // $'\n', and a new quoted piece begins.
    EXPECT_EQ(WriteWholeFile(missing, "x").error,
              "cannot write '" + folder + "/no'$'\\n''folder/a.csv': No such file or directory");
    const std::string readOnly = dir.WriteFile("r\xFF.csv", "old");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // The byte 0xFF is not valid UTF-8 and appears as its octal value, 377.
    EXPECT_EQ(WriteWholeFile(readOnly, "x").error, "'" + folder + "/r'$'\\377''.csv' is read-only");
    EXPECT_EQ(SyncFileSystems({missing}).error, WriteWholeFile(missing, "x").error);
}

// Asks for a temporary file without saying which kind and looks at the kind it got. The probe is
// declared after the folder's descriptor and so is gone before that is closed.
bool HasUnnamedFiles(const fs::path &folder)
{
    const FileDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
    TemporaryFile probe(opened.Get());
    return probe.Create(0600) == 0 && probe.CreatedKind() == TemporaryFile::Kind::Unnamed;
}

// A helper process writes a large file over and over; whenever it is killed,
// the file holds one of its two contents whole and nothing else is left in
// the folder.
TEST(WriteWholeFile, AKillAtAnyMomentLeavesTheOldOrTheNewFileAndNothingElse)
{
    // 2 MiB, so that writing takes long enough for some of the kills to fall into the middle of
    // it.
    constexpr std::size_t Size = 2 << 20;
    constexpr int Kills = 30;
    constexpr auto TimeLimit = std::chrono::seconds(20);
    // Random waits of up to 40 ms spread the kills from the helper's start to its later rounds.
    constexpr int LongestWaitMicroseconds = 40000;
    TempDir dir;
    if (!HasUnnamedFiles(dir.Path()))
        GTEST_SKIP() << "the temporary folder's file system has no unnamed files: a kill while "
                        "the file is written leaves its hidden temporary name behind";
    const std::string path = (dir.Path() / "big.csv").string();
    const std::string first(Size, 'A');
    const std::string second(Size, 'B');
    // The helper may die before its first write ends, and even then the file has to hold one of
    // the two contents.
    ASSERT_TRUE(WriteWholeFile(path, first).ok);
    // Shown with a failure, so that the same series of waits can be tried again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> wait(0, LongestWaitMicroseconds);
    const std::string size = std::to_string(Size);
    // posix_spawn wants pointers to non-const characters. They point into path and size, which
    // outlive the loop.
    char *const arguments[] = {const_cast<char *>(J6_KILL_HELPER), const_cast<char *>(path.c_str()),
                               const_cast<char *>(size.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < Kills && std::chrono::steady_clock::now() - start < TimeLimit;
         ++kill) {
        pid_t helper = 0;
        ASSERT_EQ(::posix_spawn(&helper, J6_KILL_HELPER, nullptr, nullptr, arguments, environ), 0);
        const int waited = wait(random);
        std::this_thread::sleep_for(std::chrono::microseconds(waited));
        ::kill(helper, SIGKILL);
        int status = 0;
        ::waitpid(helper, &status, 0);
        SCOPED_TRACE("killed after " + std::to_string(waited) + " us");
        // The helper writes until it is killed or a write fails; if it ended by itself, the kill
        // tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper ended by itself";
        const std::string content = ReadAll(path);
        // Compared as a condition rather than with ASSERT_EQ, which would print megabytes when it
        // fails.
        ASSERT_TRUE(content == first || content == second)
            << "a file of " << content.size() << " bytes, neither content whole";
        // The one window no system call closes: a kill between naming the
        // finished file and renaming it over the target leaves that name, with
        // the new content whole, until the next writer removes it. Anything
        // else left behind is a fault.
        for (const std::string &name : EntryNames(dir.Path())) {
            if (name == "big.csv")
                continue;
            // The temporary names begin with ".j6" and are nine characters long. Such a file may
            // stay behind, but only with one content whole.
            ASSERT_EQ(name.rfind(".j6", 0), 0u) << "left behind: " << name;
            ASSERT_EQ(name.size(), 9u) << "left behind: " << name;
            const std::string left = ReadAll(dir.Path() / name);
            ASSERT_TRUE(left == first || left == second) << "a partial temporary file";
        }
    }
    // One undisturbed write afterwards must clear away whatever the last kill left.
    EXPECT_EQ(RunChildProcess({J6_KILL_HELPER, "--once", path}).exitStatus, 0);
    EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"big.csv"});
}

// Whatever temporary name a killed writer left, the next writer in the folder
// (another process) removes it; a live writer's file stays, however many
// writers come.
TEST(WriteWholeFile, TheNextWriterRemovesAKilledWritersFileButNoLiveWritersFile)
{
    TempDir dir;
    const std::string path = (dir.Path() / "out.csv").string();
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper's standard output goes into the pipe, so that the test can wait for its "ready".
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    const std::string folder = dir.Path().string();
    char *const arguments[] = {const_cast<char *>(J6_KILL_HELPER), const_cast<char *>("--hold"),
                               const_cast<char *>(folder.c_str()), nullptr};
    pid_t holder = 0;
    ASSERT_EQ(::posix_spawn(&holder, J6_KILL_HELPER, &actions, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    char ready[8] = {};
    // "ready" and the line break are six bytes, and by then the temporary file exists. The test
    // has closed its own write end, so a helper that dies early gives 0 here instead of a read
    // that never returns.
    EXPECT_EQ(::read(output[0], ready, sizeof ready - 1), 6) << "the holder did not start";
    ::close(output[0]);
    std::set<std::string> held = EntryNames(dir.Path());
    // Nothing but the holder's temporary file can be in the folder yet, so its name is the one to
    // watch.
    ASSERT_EQ(held.size(), 1u);
    const std::string live = *held.begin();
    ASSERT_TRUE(TemporaryFile::IsTemporaryName(live)) << live;

    // A second process writes while the holder is still alive: it must leave the holder's file and
    // remove only its own.
    EXPECT_EQ(RunChildProcess({J6_KILL_HELPER, "--once", path}).exitStatus, 0);
    EXPECT_EQ(EntryNames(dir.Path()), (std::set<std::string>{live, "out.csv"}));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // A killed process runs no destructors, so its file is still there; the kill alone does not
    // remove it.
    EXPECT_EQ(EntryNames(dir.Path()), (std::set<std::string>{live, "out.csv"}));
    // The holder has been waited for and is gone, so this writer meets a file without an owner and
    // removes it.
    EXPECT_EQ(RunChildProcess({J6_KILL_HELPER, "--once", path}).exitStatus, 0);
    EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"out.csv"});
    EXPECT_EQ(ReadAll(path), "once");
}

} // namespace
