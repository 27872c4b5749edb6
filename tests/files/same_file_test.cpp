/*
 * Checks when NameSameFile takes two path strings for one file, on real entries in a temporary
 * folder. The first test runs a table of pairs, each in both orders, over links, detours through
 * ".." and names that do not exist. The second moves the process into the folder to set relative
 * names against full ones.
 */
#include "files/same_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(NameSameFile, FollowsLinksAndNormalisesPathsOfMissingFiles)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path &d = dir.Path();
    const std::string file = dir.WriteFile("a.ini", "[input]\n");
    const std::string other = dir.WriteFile("b.ini", "[input]\n");
    fs::create_directory(d / "real");
    fs::create_symlink(d / "a.ini", d / "link");
    fs::create_symlink(d / "link", d / "link-to-link");
    fs::create_hard_link(d / "a.ini", d / "hard");
    fs::create_directory_symlink(d / "real", d / "folder-link");
    // Nothing named gone is created, so this link leads nowhere and must not match a.ini.
    fs::create_symlink(d / "gone", d / "dangling");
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
        {file, other, false},
        {file, d / "real", false},
        {file, d / "missing.csv", false},
        {file, d / "dangling", false},
        {d / "missing.csv", d / "real" / ".." / "missing.csv", true},
        {d / "real" / "n.csv", d / "folder-link" / "n.csv", true},
        {d / "real" / "n.csv", d / "real" / "m.csv", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.string() + " | " + c.second.string());
        EXPECT_EQ(NameSameFile(c.first.string(), c.second.string()), c.same);
        // Swapping the names puts the missing or linked one first, which must not change the
        // answer.
        EXPECT_EQ(NameSameFile(c.second.string(), c.first.string()), c.same);
    }
}

TEST(NameSameFile, ComparesRelativeAndAbsoluteNames)
{
    TempDir dir;
    const std::string file = dir.WriteFile("a.ini", "[input]\n");
    const std::filesystem::path before = std::filesystem::current_path();
    // Relative names resolve against the working directory, which the whole process shares. The
    // checks below are EXPECT, not ASSERT, so that a failure still reaches the line that restores
    // it.
    std::filesystem::current_path(dir.Path());
    EXPECT_TRUE(NameSameFile("a.ini", file));
    EXPECT_TRUE(NameSameFile("new.csv", (dir.Path() / "new.csv").string()));
    EXPECT_FALSE(NameSameFile("a.ini", "new.csv"));
    std::filesystem::current_path(before);
}

} // namespace
