/*
 * Checks how PlanExportTargets turns a list of parameter files and an optional output folder into
 * one export target per file. A target carries the path to write, a refusal text that is empty
 * when nothing stands against the export, and expectNew, which tells whether the path is still
 * unused on disk. The first test looks at path building alone; the later ones put real folders,
 * files and links on disk, because a clash can depend on where a path leads and not on its
 * spelling.
 */
#include "batch/export_targets.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// An output folder replaces the file's own folder, so a/b/move.ini becomes out/move.csv, with or
// without a trailing slash on the folder. Just the last extension is exchanged: move.cfg.ini keeps
// its .cfg, and a name without an extension gains .csv.
TEST(PlanExportTargets, PutsEachExportIntoTheFolderOrBesideItsFile)
{
    const struct {
        std::optional<std::string> outDir;
        std::string file;
        std::string path;
    } cases[] = {
        {"out", "a/b/move.ini", "out/move.csv"},
        {"out/", "move.cfg.ini", "out/move.cfg.csv"},
        {std::nullopt, "a/b/move.ini", "a/b/move.csv"},
        {std::nullopt, "move", "move.csv"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<ExportTarget> targets = PlanExportTargets({c.file}, c.outDir);
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets[0].path, c.path);
        EXPECT_EQ(targets[0].refusal, "");
    }
}

// Each case runs in a fresh folder holding a/move.ini, b/move.ini, a.ini and
// a.csv (a parameter file too), and the links the case makes.
TEST(PlanExportTargets, RefusesExportsOverParameterFilesAndEarlierExports)
{
    // Two exports that clash are settled by order: the first keeps the path, the later one is
    // refused, and the remaining files go on. A clash with a parameter file does not depend on
    // order: a.ini and a.csv both map to a.csv, and both are refused whichever comes first.
    const struct {
        const char *name;
        // The link cases need more than a comparison of path texts. A hard link has no target to
        // follow, so out/move.csv and a.ini must be recognised as the same file. In the last case
        // the link points to out/a.csv, which does not exist yet when the exports are planned.
        std::function<void(const fs::path &)> prepare;
        std::optional<std::string> outDir;
        std::vector<std::string> files;
        std::vector<std::string> refusals; // one per file
    } cases[] = {
        {"distinct names", [](const fs::path &) {}, "out", {"a/move.ini", "a.ini"}, {"", ""}},
        {"the same base name into one folder",
         [](const fs::path &) {},
         "out",
         {"a/move.ini", "b/move.ini", "b/other.ini"},
         {"", "out/move.csv would overwrite the export of a/move.ini", ""}},
        {"the same base name beside each file",
         [](const fs::path &) {},
         std::nullopt,
         {"a/move.ini", "b/move.ini"},
         {"", ""}},
        {"one folder written two ways",
         [](const fs::path &) {},
         std::nullopt,
         {"a/move.ini", "b/../a/move.ini"},
         {"", "b/../a/move.csv would overwrite the export of a/move.ini"}},
        {"an export onto a later parameter file",
         [](const fs::path &) {},
         std::nullopt,
         {"a.ini", "a.csv"},
         {"a.csv would overwrite the parameter file a.csv",
          "a.csv would overwrite the parameter file a.csv"}},
        {"an export onto an earlier parameter file",
         [](const fs::path &) {},
         std::nullopt,
         {"a.csv", "a.ini"},
         {"a.csv would overwrite the parameter file a.csv",
          "a.csv would overwrite the parameter file a.csv"}},
        {"an export into the folder of a parameter file",
         [](const fs::path &d) { fs::copy_file(d / "a.csv", d / "out" / "a.csv"); },
         "out",
         {"a.ini", "out/a.csv"},
         {"out/a.csv would overwrite the parameter file out/a.csv",
          "out/a.csv would overwrite the parameter file out/a.csv"}},
        {"an export linked to another parameter file",
         [](const fs::path &d) { fs::create_symlink(d / "a.ini", d / "a" / "move.csv"); },
         std::nullopt,
         {"a.ini", "a/move.ini"},
         {"", "a/move.csv would overwrite the parameter file a.ini"}},
        {"an export hard-linked to another parameter file",
         [](const fs::path &d) { fs::create_hard_link(d / "a.ini", d / "out" / "move.csv"); },
         "out",
         {"a/move.ini", "a.ini"},
         {"out/move.csv would overwrite the parameter file a.ini", ""}},
        {"an export linked to another export",
         [](const fs::path &d) { fs::create_symlink(d / "out" / "a.csv", d / "out" / "move.csv"); },
         "out",
         {"a.ini", "a/move.ini"},
         {"", "out/move.csv would overwrite the export of a.ini"}},
    };
    const fs::path before = fs::current_path();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.Path() / "a");
        fs::create_directories(dir.Path() / "b");
        fs::create_directories(dir.Path() / "out");
        for (const char *file : {"a/move.ini", "b/move.ini", "a.ini", "a.csv"})
            dir.WriteFile(file, "[input]\nCalcMode=1\n");
        c.prepare(dir.Path());
        // The files are given as relative names and the expected refusals quote them unchanged, so
        // planning has to run from inside the temporary folder.
        fs::current_path(dir.Path());
        const std::vector<ExportTarget> targets = PlanExportTargets(c.files, c.outDir);
        // Restored before the assertion, because a failing ASSERT_EQ leaves the test at once and
        // would keep the process in the temporary folder.
        fs::current_path(before);
        ASSERT_EQ(targets.size(), c.refusals.size());
        for (std::size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(targets[i].refusal, c.refusals[i]) << c.files[i];
    }
}

// A folder the batch has just made: every export in it is new, and the same
// base name twice is still refused, as in a folder that was there before.
TEST(PlanExportTargets, InAFolderMadeJustNowEveryExportIsNew)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "a");
    fs::create_directories(dir.Path() / "b");
    fs::create_directories(dir.Path() / "old");
    dir.WriteFile("old/move.csv", "an earlier export");
    const std::string madeNow = (dir.Path() / "new").string();
    fs::create_directories(madeNow);
    // These parameter files are not created on disk; planning works from their names and still
    // finds the clash.
    const std::vector<std::string> files = {(dir.Path() / "a" / "move.ini").string(),
                                            (dir.Path() / "b" / "move.ini").string(),
                                            (dir.Path() / "b" / "other.ini").string()};
    // The third argument tells the planner that the folder was made just now. Leaving it out must
    // give the same targets for an empty folder, which the loop below compares one by one.
    const std::vector<ExportTarget> inNew = PlanExportTargets(files, madeNow, true);
    const std::vector<ExportTarget> looked = PlanExportTargets(files, madeNow);
    const std::vector<ExportTarget> inOld = PlanExportTargets(files, (dir.Path() / "old").string());
    ASSERT_EQ(inNew.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_EQ(inNew[i].path, looked[i].path);
        EXPECT_EQ(inNew[i].refusal, looked[i].refusal);
        // True for the refused b/move.ini as well: expectNew speaks of the disk, not of earlier
        // exports in the list.
        EXPECT_TRUE(inNew[i].expectNew);
        EXPECT_TRUE(looked[i].expectNew);
    }
    EXPECT_EQ(inNew[1].refusal, madeNow + "/move.csv would overwrite the export of " + files[0]);
    // old/move.csv was written above, so the first target meets an existing file; nothing named
    // other.csv lies there, so the third is new.
    EXPECT_FALSE(inOld[0].expectNew);
    EXPECT_TRUE(inOld[2].expectNew);
}

} // namespace
