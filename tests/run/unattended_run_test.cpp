/*
 * Runs the whole unattended export on real files in a temporary folder, from reading the parameter
 * file to the written CSV. One test covers the good case and looks into the export's text; the
 * other walks through ways a run can end without an export or without a profile. Each case there
 * gets its own folder, so no file is left over from the case before. The checks look at the
 * returned outcome, at whether the export exists and at the parameter file's bytes.
 */
#include "run/unattended_run.h"

#include "support/temp_dir.h"
#include "version/file_version_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

const char *const kMode1 = "[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\n"
                           "Acceleration=40000\nDecceleration=40000\nAccJerk=1000000\n"
                           "DecJerk=1000000\nUnitsPerRevolution=1\n";

// Reads in binary so that "\r\n" arrives unchanged. A file that cannot be opened gives an empty
// string.
std::string Contents(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(RunUnattendedExport, WritesTheExportWithTheSeparatorAndTheProgramsVersion)
{
    TempDir dir;
    const std::string parameters = dir.WriteFile("p.ini", kMode1);
    const std::string exportFile = (dir.Path() / "o.csv").string();
    // A file without version information: the export names the version
    // query's error, as the window's caption would.
    const std::string program = dir.WriteFile("program", "no version block");
    // The comma is the decimal separator of the numbers, while semicolons part the fields, so
    // Way=200 appears as "distance;200,000000;".
    const UnattendedOutcome outcome = RunUnattendedExport(parameters, exportFile, ',', program);
    EXPECT_EQ(outcome.status, UnattendedStatus::Exported);
    EXPECT_EQ(outcome.problem, "");
    const std::string written = Contents(exportFile);
    // With position 0, rfind can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(written.rfind("J6 Kurvex Export V " + FileVersionText(program) + ";", 0), 0u);
    EXPECT_NE(written.find("\r\ndistance;200,000000;"), std::string::npos);
}

TEST(RunUnattendedExport, SaysWhyNothingOrNoProfileWasExported)
{
    const struct {
        const char *name;
        const char *parameterText; // nullptr: no parameter file
        const char *exportName;    // "": none given; "p.ini": the parameter file
        UnattendedStatus status;
        std::string problem; // DIR stands for the folder
        // Whether o.csv exists afterwards; a run that ends without a profile still writes it.
        bool exported;
    } cases[] = {
        {"a parameter file that is missing", nullptr, "o.csv", UnattendedStatus::NotExported,
         "cannot read DIR/p.ini: No such file or directory", false},
        {"an export over the parameter file", kMode1, "p.ini", UnattendedStatus::NotExported,
         "DIR/p.ini would overwrite the parameter file DIR/p.ini; nothing run", false},
        {"no export file", kMode1, "", UnattendedStatus::NotExported,
         "no export file given and no display to ask for one", false},
        {"an export file that is a folder", kMode1, "folder", UnattendedStatus::NotExported,
         "cannot write DIR/folder: Is a directory", false},
        {"a file that names no mode", "[MODE1]\nWay=5\n", "o.csv",
         UnattendedStatus::ExportedWithoutProfile,
         "DIR/p.ini names no calculation mode (CalcMode 1 or 2)", true},
        {"a calculation that fails", "[input]\nCalcMode=1\n[MODE1]\nWay=0\n", "o.csv",
         UnattendedStatus::ExportedWithoutProfile, "calculation failed: ", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.Path() / "folder");
        const std::string folder = dir.Path().string();
        const std::string parameters = folder + "/p.ini";
        if (c.parameterText != nullptr)
            dir.WriteFile("p.ini", c.parameterText);
        // An empty name has to stay empty: with the folder put in front it would be a path, and
        // the case without an export file would not be reached.
        const std::string exportFile =
            *c.exportName == '\0' ? std::string() : folder + "/" + c.exportName;
        const UnattendedOutcome outcome =
            RunUnattendedExport(parameters, exportFile, '.', parameters);
        EXPECT_EQ(outcome.status, c.status);
        std::string problem = c.problem;
        // The overwrite message holds DIR twice, so one replacement is not enough. The folder's
        // name is known only at run time, which is why the table carries a placeholder.
        for (std::size_t at = problem.find("DIR"); at != std::string::npos;
             at = problem.find("DIR", at))
            problem.replace(at, 3, folder);
        // A failed calculation is named with the calculator's own text.
        EXPECT_EQ(outcome.problem.substr(0, problem.size()), problem);
        EXPECT_EQ(std::filesystem::exists(folder + "/o.csv"), c.exported);
        // The parameter file must come through unchanged, above all in the case that names it as
        // the export target.
        if (c.parameterText != nullptr) {
            EXPECT_EQ(Contents(parameters), c.parameterText);
        }
    }
}

} // namespace
