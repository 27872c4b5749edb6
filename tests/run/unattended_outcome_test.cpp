/*
 * Checks two decisions around an unattended export: how its end is reported, and whether its files
 * get in each other's way. The first test hands finished run records to JudgeUnattendedExport and
 * compares status and reason. The second gives UnattendedFileClash a parameter file, an export
 * file and a chart image, and expects either no clash or a sentence naming the file that would be
 * lost. Only the second sets up files on disk, since it needs a real link.
 */
#include "run/unattended_outcome.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(JudgeUnattendedExport, GivesEachEndItsStatusAndReason)
{
    // The write result is weighed before the calculation: with -2 the write error is the reason,
    // although the calculation left "x" as its message. A record with 0 but no profile still
    // counts as exported, and the reason names the missing mode or the failed calculation. Reasons
    // come out as one line of UTF-8: the message's line break becomes a space, byte B2 becomes C2
    // B2, and a file name with a line break is quoted in shell style.
    const struct {
        const char *name;
        UnattendedExport run;
        UnattendedStatus status;
        std::string problem;
    } cases[] = {
        {"calculated and written", {0, "", 1, 1, "", "p.ini"}, UnattendedStatus::Exported, ""},
        {"the dialog cancelled",
         {-1, "", 1, 1, "", "p.ini"},
         UnattendedStatus::NotExported,
         "export cancelled"},
        {"not written",
         {-2, "cannot write o.csv: Permission denied", 1, 0, "x", "p.ini"},
         UnattendedStatus::NotExported,
         "cannot write o.csv: Permission denied"},
        {"no mode",
         {0, "", 0, 0, "", "p.ini"},
         UnattendedStatus::ExportedWithoutProfile,
         "p.ini names no calculation mode (CalcMode 1 or 2)"},
        {"no mode, a name with a line break",
         {0, "", 0, 0, "", "a\nb.ini"},
         UnattendedStatus::ExportedWithoutProfile,
         "'a'$'\\n''b.ini' names no calculation mode (CalcMode 1 or 2)"},
        {"the calculation failed",
         {0, "", 2, 0, "distance <= 0", "p.ini"},
         UnattendedStatus::ExportedWithoutProfile,
         "calculation failed: distance <= 0"},
        {"a message of two lines with a unit",
         {0, "", 1, 0, "acceleration too high\nmax 40 units/s\xB2", "p.ini"},
         UnattendedStatus::ExportedWithoutProfile,
         "calculation failed: acceleration too high max 40 units/s\xC2\xB2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const UnattendedOutcome outcome = JudgeUnattendedExport(c.run);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.problem, c.problem);
    }
}

TEST(UnattendedFileClash, WantsThreeDifferentFiles)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string parameters = dir.WriteFile("p.ini", "[input]\nCalcMode=1\n");
    const std::string link = (dir.Path() / "link.csv").string();
    // The link's own name differs from the parameter file's, so this clash shows only when the
    // link is followed.
    fs::create_symlink(parameters, link);
    // The test does not create these two files, so equal paths have to clash even before anything
    // exists there.
    const std::string output = (dir.Path() / "o.csv").string();
    const std::string chart = (dir.Path() / "c.png").string();
    const struct {
        const char *name;
        std::string exportFile;
        std::string chartImage;
        // nullopt means no clash. An empty path stands for a file that was not asked for and
        // clashes with nothing.
        std::optional<std::string> clash;
    } cases[] = {
        {"three files", output, chart, std::nullopt},
        {"no export file, no chart", "", "", std::nullopt},
        {"the export onto the parameter file", parameters, "",
         parameters + " would overwrite the parameter file " + parameters + "; nothing run"},
        {"the export through a link", link, "",
         link + " would overwrite the parameter file " + parameters + "; nothing run"},
        {"the chart onto the export", output, output,
         output + " would overwrite the export file " + output + "; nothing run"},
        {"the chart onto the parameter file", "", parameters,
         parameters + " would overwrite the parameter file " + parameters + "; nothing run"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnattendedFileClash(parameters, c.exportFile, c.chartImage), c.clash);
    }
    EXPECT_EQ(CannotReadParameterFile("a b.ini", "Is a directory"),
              "cannot read a b.ini: Is a directory");
}

} // namespace
