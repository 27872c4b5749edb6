#include "batch/export_targets.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportTargets, PutsEachExportIntoTheFolderOrBesideItsFile)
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
        ExportTargets targets(c.outDir);
        const ExportTargets::Target target = targets.Next(c.file);
        EXPECT_EQ(target.path, c.path);
        EXPECT_EQ(target.refusal, "");
    }
}

TEST(ExportTargets, RefusesTheSecondFileWhoseExportWouldLandOnAnEarlierOne)
{
    ExportTargets intoOneFolder(std::string("out"));
    EXPECT_EQ(intoOneFolder.Next("a/move.ini").refusal, "");
    EXPECT_EQ(intoOneFolder.Next("b/move.ini").refusal,
              "out/move.csv is the export of a/move.ini (the same base name); not overwritten");
    EXPECT_EQ(intoOneFolder.Next("b/move.cfg").refusal,
              "out/move.csv is the export of a/move.ini (the same base name); not overwritten");
    EXPECT_EQ(intoOneFolder.Next("b/other.ini").refusal, "");

    ExportTargets besideEach(std::nullopt);
    EXPECT_EQ(besideEach.Next("a/move.ini").refusal, "");
    EXPECT_EQ(besideEach.Next("b/move.ini").refusal, "");
    // The same folder written two ways is still one folder.
    EXPECT_NE(besideEach.Next("a/./move.cfg").refusal, "");
    EXPECT_NE(besideEach.Next("b/../a/move.ini").refusal, "");
}

} // namespace
