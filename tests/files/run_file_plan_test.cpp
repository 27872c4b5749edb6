/*
 * Checks how RunFilePlan keeps a run from overwriting its own inputs and earlier outputs. Inputs
 * are registered first, then each output is claimed, and a claim returns either nothing or a
 * refusal that names the file in the way. Files are matched by what a name leads to, so links and
 * other spellings count too. The last test passes the plan to the writers through FileWriteOptions
 * and changes the folder between claim and write, so that the refusal has to come from the write
 * itself.
 */
#include "files/file_writer.h"
#include "files/folder_writer.h"
#include "files/run_file_plan.h"
#include "text/message_text.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RunFilePlan, RefusesAnOutputThatNamesAnInputOrAnEarlierOutput)
{
    TempDir dir;
    const fs::path &d = dir.Path();
    const std::string parameters = dir.WriteFile("p.ini", "[input]\n");
    const std::string second = dir.WriteFile("q.ini", "[input]\n");
    fs::create_symlink(d / "p.ini", d / "link.svg");
    fs::create_hard_link(d / "p.ini", d / "hard.csv");
    // The target does not exist at any point in this test, so a match with the output new.csv
    // cannot rest on an existing file.
    fs::create_symlink(d / "new.csv", d / "dangling.svg");
    const struct {
        const char *name;
        std::vector<std::string> outputs;  // claimed in this order
        std::vector<std::string> refusals; // one per output, empty when claimed
    } cases[] = {
        {"distinct new files", {"o.csv", "o.svg"}, {"", ""}},
        {"an input itself", {"p.ini"}, {"p.ini would overwrite the parameter file p.ini"}},
        {"the second input", {"q.ini"}, {"q.ini would overwrite the parameter file q.ini"}},
        {"an input through a link",
         {"o.csv", "link.svg"},
         {"", "link.svg would overwrite the parameter file p.ini"}},
        {"an input through a hard link",
         {"hard.csv"},
         {"hard.csv would overwrite the parameter file p.ini"}},
        {"an input by another spelling",
         {"./sub/../p.ini"},
         {"./sub/../p.ini would overwrite the parameter file p.ini"}},
        {"an earlier output", {"x.svg", "x.svg"}, {"", "x.svg would overwrite the output x.svg"}},
        {"an earlier output through a dangling link",
         {"new.csv", "dangling.svg"},
         {"", "dangling.svg would overwrite the output new.csv"}},
        {"a refused output claims nothing",
         {"p.ini", "o.csv", "o.svg"},
         {"p.ini would overwrite the parameter file p.ini", "", ""}},
    };
    // The spelling "./sub/../p.ini" resolves on the file system only if sub exists.
    fs::create_directory(d / "sub");
    const fs::path before = fs::current_path();
    // The cases use bare names, which resolve against the working folder and keep the expected
    // messages short.
    fs::current_path(d);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh plan for each case, so that o.csv claimed in one is free again in the next.
        RunFilePlan plan;
        plan.AddInput(parameters, "the parameter file p.ini");
        plan.AddInput("q.ini", "the parameter file q.ini");
        ASSERT_EQ(c.outputs.size(), c.refusals.size());
        for (std::size_t i = 0; i < c.outputs.size(); ++i) {
            // An empty optional means the output was claimed and is compared as "". In the last
            // case p.ini is refused, and o.csv and o.svg can still be claimed after it.
            const std::optional<std::string> refusal =
                plan.ClaimOutput(c.outputs[i], "the output " + c.outputs[i]);
            EXPECT_EQ(refusal.value_or(""), c.refusals[i]) << c.outputs[i];
        }
    }
    // The working folder belongs to the whole process, so later tests would otherwise start in
    // this one's folder.
    fs::current_path(before);
}

TEST(RunFilePlan, AnInputRegisteredTwiceKeepsItsFirstDescription)
{
    TempDir dir;
    const std::string path = dir.WriteFile("p.ini", "[input]\n");
    RunFilePlan plan;
    plan.AddInput(path, "the parameter file");
    // The same file again, this time as the result of IdentifyFile instead of a path. The refusal
    // must still use the words of the first call.
    plan.AddInput(IdentifyFile(path), "the parameter file once more");
    EXPECT_EQ(plan.ClaimOutput(path, "the export"), path + " would overwrite the parameter file");
}

TEST(RunFilePlan, QuotesANameThatWouldBreakTheMessagesLine)
{
    TempDir dir;
    // The name contains a newline and an escape character, which would split or recolour a message
    // that printed them raw.
    const std::string path = dir.WriteFile("p\n\x1b[31m.ini", "[input]\n");
    RunFilePlan plan;
    plan.AddInput(path, "the parameter file");
    const std::optional<std::string> refusal = plan.ClaimOutput(path, "the export");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, QuotedName(path) + " would overwrite the parameter file");
    // Checked apart from the comparison above, which would also pass if QuotedName let these
    // characters through.
    EXPECT_EQ(refusal->find_first_of("\n\x1b"), std::string::npos);
}

// Between the plan and the write another process changes what the export's
// name leads to: the write asks the plan again about the file it is about to
// write, and an input is refused with the plan's own words.
TEST(RunFilePlan, TheWriteRefusesAnInputThatTheExportsNameLeadsToSinceThePlan)
{
    const struct {
        const char *name;
        // A symbolic link's relative target is resolved from the folder holding the link, so
        // "../in/p.ini" is enough there. A hard link's source is resolved like any other path, so
        // that case puts the folder in front.
        std::function<void(const fs::path &)> change; // in the folder, after the plan
        bool refused;
    } cases[] = {
        {"a link to the input",
         [](const fs::path &out) { fs::create_symlink("../in/p.ini", out / "x.csv"); }, true},
        {"a hard link to the input",
         [](const fs::path &out) { fs::create_hard_link(out / "../in/p.ini", out / "x.csv"); },
         true},
        {"a link to a link to the input",
         [](const fs::path &out) {
             // The chain runs from x.csv to y.csv to the input, so looking only one link ahead
             // would not find p.ini.
             fs::create_symlink("../in/p.ini", out / "y.csv");
             fs::create_symlink("y.csv", out / "x.csv");
         },
         true},
        {"a link to another file",
         [](const fs::path &out) {
             // This file is neither an input nor a claimed output, so the write may follow the
             // link and replace its content.
             std::ofstream(out / "other.csv") << "other";
             fs::create_symlink("other.csv", out / "x.csv");
         },
         false},
    };
    for (const bool throughFolderWriter : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (throughFolderWriter ? ", folder writer" : ""));
            TempDir dir;
            const fs::path out = dir.Path() / "out";
            fs::create_directory(dir.Path() / "in");
            fs::create_directory(out);
            const std::string input = dir.WriteFile("in/p.ini", "[input]\n");
            const std::string path = (out / "x.csv").string();
            RunFilePlan plan;
            plan.AddInput(input, "the parameter file p.ini");
            // Starts as true so that the false checked below must have been set by ClaimOutput.
            bool exists = true;
            ASSERT_FALSE(plan.ClaimOutput(path, "the export", &exists));
            ASSERT_FALSE(exists);
            FileWriteOptions options;
            // The options hold a pointer to the plan, so the plan is declared before the writer
            // that uses it and outlives it.
            options.plan = &plan;
            FolderWriter writer(out.string(), options);
            // Made after the claim succeeded, so only a second look at write time can notice it.
            c.change(out);
            // Both routes get the same options. The folder writer is told to expect a new file, as
            // the plan found, although the name is taken by now.
            const FileWriteResult written = throughFolderWriter
                                                ? writer.Write(path, "export", true)
                                                : WriteWholeFile(path, "export", options);
            // Holds in every case, refused or not: the input keeps its content.
            EXPECT_EQ(ReadAll(input), "[input]\n");
            if (c.refused) {
                EXPECT_EQ(written.error, path + " would overwrite the parameter file p.ini");
            } else {
                EXPECT_TRUE(written.ok) << written.error;
                // The one case that is not refused links to other.csv, so the export has to arrive
                // in that file.
                EXPECT_EQ(ReadAll(out / "other.csv"), "export");
            }
        }
    }
}

} // namespace
