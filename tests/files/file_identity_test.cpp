/*
 * Checks which paths count as one file by comparing the identities IdentifyFile gives them. The
 * paths lead to real files, links, hard links and missing names in a temporary folder, both
 * absolute and relative to the working directory. The last test asks one FileIdentifier twice
 * about a path whose file appears in between.
 */
#include "files/file_identity.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Each path is identified by a call of its own, so nothing learnt about the first helps with the
// second.
bool NameSameFile(const fs::path &first, const fs::path &second)
{
    return IdentifyFile(first.string()) == IdentifyFile(second.string());
}

TEST(FileIdentity, FollowsLinksAndNamesMissingFilesByTheirFolder)
{
    TempDir dir;
    const fs::path &d = dir.Path();
    const std::string file = dir.WriteFile("a.ini", "[input]\n");
    const std::string other = dir.WriteFile("b.ini", "[input]\n");
    fs::create_directory(d / "real");
    fs::create_symlink(d / "a.ini", d / "link");
    fs::create_symlink(d / "link", d / "link-to-link");
    // A second name of the same inode, with no link to follow: the file itself has to be compared,
    // not its path.
    fs::create_hard_link(d / "a.ini", d / "hard");
    fs::create_directory_symlink(d / "real", d / "folder-link");
    fs::create_symlink(d / "gone", d / "dangling");
    // A relative target counts from the link's own folder, so this one ends at real/gone and not
    // at gone beside a.ini.
    fs::create_symlink("gone", d / "real" / "relative-dangling");
    fs::create_symlink(d / "dangling", d / "dangling-chain");
    // A link may be made before its target exists, which allows the loop. Neither name leads to a
    // file, and the two must not count as one.
    fs::create_symlink("loop-b", d / "loop-a");
    fs::create_symlink("loop-a", d / "loop-b");
    const struct {
        fs::path first;
        fs::path second;
        bool same;
    } cases[] = {
        {file, file, true},
        {file, d / "real" / ".." / "a.ini", true},
        {file, d / "." / "a.ini", true},
        {file, d / "link", true},
        {file, d / "link-to-link", true},
        {file, d / "hard", true},
        {file, d / "folder-link" / ".." / "a.ini", true},
        {file, other, false},
        {file, d / "real", false},
        {file, d / "missing.csv", false},
        {file, d / "dangling", false},
        {d / "missing.csv", d / "real" / ".." / "missing.csv", true},
        {d / "real" / "n.csv", d / "folder-link" / "n.csv", true},
        {d / "real" / "n.csv", d / "real" / "m.csv", false},
        // A write through a dangling link creates the file at its end.
        {d / "dangling", d / "gone", true},
        {d / "dangling-chain", d / "gone", true},
        {d / "real" / "relative-dangling", d / "real" / "gone", true},
        {d / "real" / "relative-dangling", d / "gone", false},
        {d / "loop-a", d / "loop-b", false},
        // Without its folder a file is named by its normalised path.
        {d / "no-folder" / "x.csv", d / "no-folder" / "." / "x.csv", true},
        {d / "no-folder" / "x.csv", d / "no-folder" / "y.csv", false},
        {d / "no-folder" / "x.csv", d / "x.csv", false},
        {d / "no-folder" / "x.csv", d / "other-missing" / "x.csv", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.string() + " | " + c.second.string());
        EXPECT_EQ(NameSameFile(c.first, c.second), c.same);
        // Asked both ways round, since the answer must not depend on which path comes first.
        EXPECT_EQ(NameSameFile(c.second, c.first), c.same);
    }
}

TEST(FileIdentity, ComparesRelativeAndAbsoluteNames)
{
    TempDir dir;
    const std::string file = dir.WriteFile("a.ini", "[input]\n");
    // The working directory belongs to the whole process. The checks below are EXPECTs, which go
    // on after a failure, so the old one is put back in any case.
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    EXPECT_TRUE(NameSameFile("a.ini", file));
    EXPECT_TRUE(NameSameFile("new.csv", dir.Path() / "new.csv"));
    EXPECT_TRUE(NameSameFile("no-folder/new.csv", dir.Path() / "no-folder" / "new.csv"));
    EXPECT_FALSE(NameSameFile("a.ini", "new.csv"));
    fs::current_path(before);
}

TEST(FileIdentity, OneIdentifierSeesAFileCreatedAfterItsFolderWasLookedUp)
{
    TempDir dir;
    FileIdentifier identifier;
    const std::string path = (dir.Path() / "late.csv").string();
    const FileIdentity missing = identifier.Identify(path);
    // A file that does not exist is named by its last path component; for an existing one
    // missingName is empty.
    EXPECT_EQ(missing.missingName, "late.csv");
    dir.WriteFile("late.csv", "now");
    // The same identifier must look at the file again, whatever it has kept about the folder, and
    // agree with a fresh lookup.
    const FileIdentity existing = identifier.Identify(path);
    EXPECT_EQ(existing.missingName, "");
    EXPECT_EQ(existing, IdentifyFile(path));
}

} // namespace
