/*
 * Runs small parameter files through ParameterFileRun and checks the result, the mode, the table,
 * the calculator and the export text. Further tests cover the check of a path before it is read,
 * the stamp an export carries, and running again from the values an earlier run loaded. The last
 * one goes through loaded values that LoadedProblem has to refuse, each with its message.
 */
#include "run/parameter_file_run.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

namespace {

// A fixed version and date, so that the export's first line can be compared literally.
const ExportStamp kStamp{"1.2.0.2", 2026, 12, 15, '.'};

TEST(ParameterFileRun, CalculatesTheModeTheFileNamesThroughItsTable)
{
    TempDir dir;
    ParameterFileRun run;
    const std::string path = dir.WriteFile(
        "m1.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\nAcceleration=40000\n"
                  "Decceleration=40000\nAccJerk=1000000\nDecJerk=1000000\nREM=sample 1\n");
    EXPECT_EQ(run.Run(path), 1);
    EXPECT_EQ(run.Mode(), 1);
    EXPECT_EQ(run.Calculator().ProfileSeries.SampleCount, 1052);
    EXPECT_EQ(run.Grid().GetValueRowCol(1, 1), "200.000000");
    const std::string bytes = run.FormatExport(kStamp);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(bytes.rfind("J6 Kurvex Export V 1.2.0.2;2026-12-15;\r\n", 0), 0u);
    EXPECT_NE(bytes.find("Profile (Points); 1052\r\n"), std::string::npos);
}

TEST(ParameterFileRun, AFileWithoutAModeLeavesTheTableEmpty)
{
    TempDir dir;
    ParameterFileRun run;
    // CalcMode 7 names no mode: Mode() is 0 and the table has no rows, yet the export can still be
    // formatted and carries an error line.
    EXPECT_EQ(run.Run(dir.WriteFile("none.ini", "[input]\nCalcMode=7\n")), 0);
    EXPECT_EQ(run.Mode(), 0);
    EXPECT_EQ(run.Grid().GetRowCount(), 0);
    EXPECT_NE(run.FormatExport(kStamp).find("ERROR:  ;"), std::string::npos);
}

TEST(ParameterFileRun, AFailedCalculationKeepsItsMessage)
{
    TempDir dir;
    ParameterFileRun run;
    // The result is 0 here as it is for a file without a mode; Mode() and the error text tell the
    // two apart.
    EXPECT_EQ(run.Run(dir.WriteFile("zero.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=0\n")), 0);
    EXPECT_EQ(run.Mode(), 1);
    EXPECT_EQ(run.Calculator().ErrorText, "distance <= 0");
}

TEST(ParameterFileProblem, NamesWhatIsNotAReadableRegularFile)
{
    TempDir dir;
    const std::string file = dir.WriteFile("ok.ini", "[input]\n");
    // Opening a FIFO for reading normally blocks until a writer comes, and none comes here. A
    // check that simply opened the path would hang the test.
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::optional<std::string> problem;
    } cases[] = {
        {file, std::nullopt},
        {(dir.Path() / "missing.ini").string(), "No such file or directory"},
        {dir.Path().string(), "Is a directory"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ParameterFileProblem(c.path), c.problem);
    }
}

TEST(ExportStamp, CarriesTodaysDateAndTheProgramsVersion)
{
    // Read before the stamp is made, so the stamp's day is the same or a later one. The days are
    // compared as numbers such as 20261215, which keep their order over the ends of months and
    // years.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const ExportStamp stamp = TodaysExportStamp(',');
    EXPECT_EQ(stamp.versionText, ProgramVersionText());
    EXPECT_EQ(stamp.decimalSeparator, ',');
    // Around midnight the day may have turned between the two readings.
    EXPECT_GE(stamp.year * 10000 + stamp.month * 100 + stamp.day,
              (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
    EXPECT_GE(stamp.month, 1);
    EXPECT_LE(stamp.month, 12);
}

} // namespace

namespace {

// What a run loaded runs again, without the file, to the same bytes.
TEST(ParameterFileRun, RunsWhatAnotherRunLoadedToTheSameTableAndResult)
{
    TempDir dir;
    // Covers both modes, a remark with a byte outside ASCII, values with more digits than a
    // whole-number row shows, and CalcMode 9, which names no mode. A run that finds no profile has
    // to repeat as faithfully as one that does.
    const char *const contents[] = {
        "[input]\nCalcMode=1\n[MODE1]\nWay=123.456789\nAcceleration=40000.9\nREM=first \xB2\n",
        "[input]\nCalcMode=2\n[MODE2]\nPosTime=10646\nMaxVel=20\nDistance=150.5\nREM=second\n",
        "[input]\nCalcMode=1\n[MODE1]\nVelocity=5000\n",
        "[input]\nCalcMode=2\n[MODE2]\nPeriodOfAcc=0.5\n",
        "[input]\nCalcMode=9\n",
    };
    for (const char *content : contents) {
        SCOPED_TRACE(content);
        const std::string path = dir.WriteFile("m.ini", content);
        ParameterFileRun first;
        const int result = first.Run(path);
        // The file is gone: the second run has only what the first loaded.
        std::filesystem::remove(path);
        ParameterFileRun second;
        // Compared with the first run's result rather than with 1, since some of these runs yield
        // 0.
        EXPECT_EQ(second.RunLoaded(first.LoadedValues()), result);
        EXPECT_EQ(second.Mode(), first.Mode());
        // The path is carried along with the values although nothing is there any more.
        EXPECT_EQ(second.Calculator().ParamFile.path, path);
        EXPECT_EQ(second.Calculator().Remark, first.Calculator().Remark);
        EXPECT_EQ(second.FormatExport(kStamp), first.FormatExport(kStamp));
    }
}

} // namespace

TEST(ParameterFileRun, RefusesLoadedValuesThatNoParameterFileGives)
{
    // Mode 1 takes seven inputs, the last being the units per revolution. This set must pass, or
    // the cases below would prove nothing.
    const ParameterFileRun::Loaded good{
        "move.ini", 1, {200, 1000, 40000, 40000, 1e6, 1e6, 1}, "sample 1"};
    EXPECT_FALSE(ParameterFileRun::LoadedProblem(good));
    // Changes a copy, so each case departs from the good values in one point and its message can
    // be traced to that point.
    const auto with = [&good](auto change) {
        ParameterFileRun::Loaded values = good;
        change(values);
        return values;
    };
    // The texts with a NUL inside are built with their length, 3, because a plain literal would
    // end at the NUL. The 255 characters are one more than allowed; the accepted remark further
    // down has 126 + 1 + 127 = 254.
    const struct {
        const char *name;
        ParameterFileRun::Loaded values;
        const char *problem;
    } cases[] = {
        {"a NUL in the path", with([](auto &v) { v.path = std::string("a\0b", 3); }),
         "the path holds a NUL byte"},
        {"Mode 2's count for mode 1", with([](auto &v) { v.inputs.resize(10); }),
         "the inputs are not those of CalcMode 1"},
        {"inputs for no mode", with([](auto &v) { v.mode = 7; }),
         "the inputs are not those of CalcMode 7"},
        {"255 characters", with([](auto &v) { v.remark.assign(255, 'x'); }),
         "the remark is longer than 254 characters"},
        {"a line break", with([](auto &v) { v.remark = "one\ntwo"; }),
         "the remark holds a line break or a NUL byte"},
        {"a carriage return", with([](auto &v) { v.remark = "one\rtwo"; }),
         "the remark holds a line break or a NUL byte"},
        {"a NUL", with([](auto &v) { v.remark = std::string("a\0b", 3); }),
         "the remark holds a line break or a NUL byte"},
        {"a leading blank", with([](auto &v) { v.remark = " x"; }),
         "the remark has blanks at its ends"},
        {"a trailing tab", with([](auto &v) { v.remark = "x\t"; }),
         "the remark has blanks at its ends"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ParameterFileRun::LoadedProblem(test.values), test.problem);
    }
    // What a file can give: 254 characters with a tab inside, no mode, no inputs.
    EXPECT_FALSE(ParameterFileRun::LoadedProblem(
        with([](auto &v) { v.remark = std::string(126, 'a') + "\t" + std::string(127, 'b'); })));
    // Mode 0 goes with an empty list of inputs; seven inputs under a mode that does not exist were
    // refused above.
    EXPECT_FALSE(ParameterFileRun::LoadedProblem({"x.ini", 0, {}, ""}));
}
