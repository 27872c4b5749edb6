/*
 * Tests loading a parameter file into the calculator, and below that the single, section and
 * multi-section reads of ParameterFile. Most load tests go through LoadedCalculator, which fills
 * the calculator with sample values before it loads, so a field that still holds its sample was
 * not touched by the load. The mode read from [input] decides which inputs change: those of mode
 * 1, those of mode 2, or none. Files come from the fixture directory or are written to a temporary
 * one.
 */
#include "engine/profile_calculator.h"
#include "settings/parameter_file.h"

#include "support/fifo_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

std::string Fixture(const char *name) { return std::string(J6_FIXTURE_DIR) + "/" + name; }

// A calculator as the main window has it before a load: both sample sets set.
struct LoadedCalculator {
    // The samples must be set before the load, as they are the background against which a test
    // sees what the load wrote. The load runs in the constructor's body, when problem and mode are
    // already initialized although they are declared after the calculator.
    explicit LoadedCalculator(const std::string &path)
    {
        calculator.SetSampleValuesMode1();
        calculator.SetSampleValuesMode2();
        calculator.ParamFile.path = path;
        mode = calculator.LoadParameterFile(&problem);
    }
    ProfileCalculator calculator;
    std::string problem; // why the file could not be read
    int mode = 0;
};

// Passes only while a load has left the mode 1 inputs alone. Way is 200 here, but 2000 when a mode
// 1 file lacks the key, so the two cannot be confused.
void ExpectMode1SampleValues(const ProfileCalculator &c)
{
    EXPECT_EQ(c.Way, 200);
    EXPECT_EQ(c.Velocity, 1000);
    EXPECT_EQ(c.Acceleration, 40000);
    EXPECT_EQ(c.Decceleration, 40000);
    EXPECT_EQ(c.AccJerk, 1000000);
    EXPECT_EQ(c.DecJerk, 1000000);
}

// Of these values only PosTime and MaxMotorVelocity tell an untouched input from one that the mode
// 2 load below has set; the others come out the same there.
void ExpectMode2SampleValues(const ProfileCalculator &c)
{
    EXPECT_EQ(c.PosTime, 10646);
    EXPECT_EQ(c.MaxMotorVelocity, 20);
    EXPECT_EQ(c.MaxVel, 20);
    EXPECT_EQ(c.MaxAcc, 4000);
    EXPECT_EQ(c.Distance, 200);
    EXPECT_EQ(c.PeriodOfAcc, 50);
    EXPECT_EQ(c.PeriodOfDec, 50);
}

// Each expected input differs from its sample value, such as 2000 against 200 for Way, so a field
// that the load forgot would fail here.
TEST(LoadParameterFile, MissingMode1KeysReadTheFileDefaults)
{
    LoadedCalculator loaded(Fixture("input_only_mode1.ini"));
    const ProfileCalculator &c = loaded.calculator;
    EXPECT_EQ(loaded.mode, 1);
    EXPECT_EQ(c.CalcMode, 1);
    EXPECT_EQ(c.Way, 2000);
    EXPECT_EQ(c.Velocity, 200);
    EXPECT_EQ(c.Acceleration, 400);
    EXPECT_EQ(c.Decceleration, 400);
    EXPECT_EQ(c.AccJerk, 100);
    EXPECT_EQ(c.DecJerk, 100);
    EXPECT_EQ(c.UnitsPerRevolution, 1);
    EXPECT_EQ(c.Remark, "");
    ExpectMode2SampleValues(c);
}

TEST(LoadParameterFile, Mode2FileTouchesOnlyTheMode2Inputs)
{
    LoadedCalculator loaded(Fixture("mode2_postime_only.ini"));
    const ProfileCalculator &c = loaded.calculator;
    EXPECT_EQ(loaded.mode, 2);
    EXPECT_EQ(c.PosTime, 500);
    EXPECT_EQ(c.WayNumerator, 1);
    EXPECT_EQ(c.WayDenominator, 1);
    // 200 is what the load sets, against 20 in the samples. The next five values equal the
    // samples, so they cannot show whether the load wrote them.
    EXPECT_EQ(c.MaxMotorVelocity, 200);
    EXPECT_EQ(c.MaxVel, 20);
    EXPECT_EQ(c.MaxAcc, 4000);
    EXPECT_EQ(c.Distance, 200);
    EXPECT_EQ(c.PeriodOfAcc, 50);
    EXPECT_EQ(c.PeriodOfDec, 50);
    EXPECT_EQ(c.UnitsPerRevolution, 1);
    EXPECT_EQ(c.Remark, "");
    ExpectMode1SampleValues(c);
}

TEST(LoadParameterFile, ConvertsValuesLikeTheTable)
{
    LoadedCalculator loaded(Fixture("mode1_mixed.ini"));
    const ProfileCalculator &c = loaded.calculator;
    EXPECT_EQ(loaded.mode, 1);
    EXPECT_EQ(c.Way, 1000);
    EXPECT_EQ(c.Velocity, 250.5);
    EXPECT_EQ(c.Acceleration, 2);
    EXPECT_EQ(c.Decceleration, 0); // present but empty: 0, not the default
    // A missing key would give 100, so the 0 comes from text that is present in the file.
    EXPECT_EQ(c.AccJerk, 0);
    EXPECT_EQ(c.DecJerk, 7);
    EXPECT_EQ(c.UnitsPerRevolution, 0.5);
    EXPECT_EQ(c.Remark, "sample run 12");
    ExpectMode2SampleValues(c);
}

struct ModeCase {
    const char *content;
    int expected;
};

TEST(LoadParameterFile, ModeOtherThan1Or2ChangesNothingElse)
{
    // The mode is the whole number at the start of the text: 1.9 gives 1 and 2abc gives 2. A
    // missing key gives 0, and a number too large for an int stops at 2147483647. The row with
    // mode 3 also holds inputs for both modes, which must stay unread.
    const ModeCase cases[] = {
        {"[input]\nCalcMode=1.9\n", 1},
        {"[input]\nCalcMode=2abc\n", 2},
        {"[input]\n", 0},
        {"[input]\nCalcMode=3\n[MODE1]\nWay=5\n[MODE2]\nPosTime=5\n", 3},
        {"[input]\nCalcMode=-1\n", -1},
        {"[input]\nCalcMode=99999999999\n", 2147483647},
        {"", 0},
    };
    TempDir dir;
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.content);
        LoadedCalculator loaded(dir.WriteFile("mode.ini", c.content));
        EXPECT_EQ(loaded.mode, c.expected);
        // Modes 1 and 2 do overwrite inputs, so only the other rows can expect the samples.
        if (c.expected != 1 && c.expected != 2) {
            ExpectMode1SampleValues(loaded.calculator);
            ExpectMode2SampleValues(loaded.calculator);
            // A load in mode 1 or 2 would have replaced this remark, even by an empty one when the
            // file has none.
            EXPECT_EQ(loaded.calculator.Remark, "sample 1");
        }
    }
}

TEST(LoadParameterFile, UnreadableFilesGiveNoModeAndSayWhy)
{
    TempDir dir;
    // Neither a FIFO without a writer nor an endless device may hold the load.
    FifoGuard fifo((dir.Path() / "fifo.ini").string());
    // An empty path reads like a missing file. The FIFO and the device are refused for their kind,
    // with a message of its own instead of a system error.
    const struct {
        std::string path;
        const char *problem;
    } cases[] = {
        {(dir.Path() / "missing.ini").string(), "No such file or directory"},
        {dir.Path().string(), "Is a directory"},
        {std::string(), "No such file or directory"},
        {fifo.Path(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        LoadedCalculator loaded(c.path);
        // Mode 0 is also what a readable file without a CalcMode gives, so only the problem text
        // tells the two apart.
        EXPECT_EQ(loaded.mode, 0);
        EXPECT_EQ(loaded.problem, c.problem);
        ExpectMode1SampleValues(loaded.calculator);
    }
    // The load has to come back from the FIFO by itself, without the guard's help.
    EXPECT_FALSE(fifo.HadToRelease());
    // A file that was read leaves the problem empty, so callers can test for that.
    EXPECT_EQ(LoadedCalculator(Fixture("mode1_mixed.ini")).problem, "");
}

TEST(LoadParameterFile, TruncatedFileReadsWhatItHolds)
{
    LoadedCalculator loaded(Fixture("mode1_truncated.ini"));
    EXPECT_EQ(loaded.mode, 1);
    // This 200 differs from the 2000 of a missing key, and the 200 of Velocity differs from its
    // sample of 1000. Together they show that the load read the file and did not leave the
    // samples.
    EXPECT_EQ(loaded.calculator.Way, 200);
    EXPECT_EQ(loaded.calculator.Velocity, 200);
    EXPECT_EQ(loaded.calculator.Remark, "trunc");
}

TEST(LoadParameterFile, OverflowingNumberReadsAsInfinity)
{
    TempDir dir;
    LoadedCalculator loaded(dir.WriteFile("big.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=1e999\n"));
    // 1e999 is beyond the range of a double, which ends near 1.8e308. The load neither rejects it
    // nor falls back to the default of 2000.
    EXPECT_TRUE(std::isinf(loaded.calculator.Way));
}

TEST(LoadParameterFile, LeavesTheFileAsItWas)
{
    TempDir dir;
    std::ifstream in(Fixture("mode1_mixed.ini"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    const std::string path = dir.WriteFile("p.ini", content);
    // Taken after the copy is written and before the load, so that any later write shows up as a
    // change.
    const auto writeTime = std::filesystem::last_write_time(path);

    LoadedCalculator loaded(path);
    // Changes an input and calculates, because neither step may save anything to the loaded file.
    loaded.calculator.Way = 1;
    loaded.calculator.CalculateMode1();

    std::ifstream after(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), content);
    // Needed beside the comparison of contents: a rewrite with the same bytes would change only
    // the time.
    EXPECT_EQ(std::filesystem::last_write_time(path), writeTime);
}

// Random bytes with a few line breaks and brackets, and one line of 50 MB:
// neither may crash the reader or make it hold the whole file.
TEST(LoadParameterFile, SurvivesBinaryAndHugeFiles)
{
    TempDir dir;
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string binary(1 << 16, '\0');
    for (char &c : binary)
        c = static_cast<char>(random());
    LoadedCalculator fromBinary(dir.WriteFile("binary.ini", binary));
    EXPECT_EQ(fromBinary.mode, 0);

    // A line of 15 MiB fits below the limit of a parameter file's size.
    const std::string huge = "[input]\nCalcMode=1\n[MODE1]\nREM=" + std::string(15 << 20, 'r');
    LoadedCalculator fromHuge(dir.WriteFile("huge.ini", huge));
    EXPECT_EQ(fromHuge.mode, 1);
    EXPECT_EQ(fromHuge.calculator.Remark, std::string(254, 'r'));
    // Way is not in the file, so 2000 shows that the search went through the long line to the end
    // and then took the default.
    EXPECT_EQ(fromHuge.calculator.Way, 2000);

    // 15 MiB and 1 MiB of text plus the 31 bytes in front of them make 16777247 bytes, just 31
    // above the limit of 16 MiB.
    LoadedCalculator fromTooLarge(dir.WriteFile("large.ini", huge + std::string(1 << 20, 'r')));
    EXPECT_EQ(fromTooLarge.mode, 0);
    EXPECT_EQ(fromTooLarge.problem, "larger than 16 MiB, far more than any parameter file holds");
}

// Keeps the order of the warnings, so the comparisons below also check that order.
std::vector<std::string> WarningMessages(const ProfileCalculator &c)
{
    std::vector<std::string> messages;
    for (const ValueWarning &warning : c.LoadWarnings)
        messages.push_back(warning.Message());
    return messages;
}

// A value that is not wholly a number is read as the file's rules say, and
// the load keeps one warning for each such key of what it reads.
TEST(LoadParameterFile, KeepsAWarningForEachValueThatIsNotWhollyANumber)
{
    TempDir dir;
    // A value counts as wholly a number when nothing but blanks surrounds it, so " 12 ", 1e3 and
    // -.5 give no warning. In 2,5 the number ends at the comma, and in 1e it ends before the "e",
    // which has no digits after it. An empty value warns as well. CalcMode is a whole number, so
    // 2.9 warns there. REM is text and gives no warning. With CalcMode=x the mode is 0, so the bad
    // Way below it is not even looked at.
    const struct {
        const char *content;
        std::vector<std::string> messages;
    } cases[] = {
        {"[input]\nCalcMode=1\n[MODE1]\nWay=2,5\nVelocity=fast\nAcceleration=\n"
         "Decceleration=1e3\nAccJerk= 12 \nDecJerk=1e\nREM=not a number\n",
         {"[MODE1] Way=2,5 reads as 2 (not wholly a number)",
          "[MODE1] Velocity=fast reads as 0 (not wholly a number)",
          "[MODE1] Acceleration= reads as 0 (not wholly a number)",
          "[MODE1] DecJerk=1e reads as 1 (not wholly a number)"}},
        {"[input]\nCalcMode=2.9\n[MODE2]\nPosTime=500 ms\nDistance=-.5\n",
         {"[input] CalcMode=2.9 reads as 2 (not wholly a number)",
          "[MODE2] PosTime=500 ms reads as 500 (not wholly a number)"}},
        // Only what the load reads: the other mode's section is not read.
        {"[input]\nCalcMode=1\n[MODE2]\nPosTime=fast\n", {}},
        {"[input]\nCalcMode=x\n[MODE1]\nWay=2,5\n",
         {"[input] CalcMode=x reads as 0 (not wholly a number)"}},
        // A value's control characters do not reach the message as they are.
        {"[input]\nCalcMode=1\n[MODE1]\nWay=2\x1b[2J\n",
         {"[MODE1] Way='2'$'\\033''[2J' reads as 2 (not wholly a number)"}},
        {"[input]\nCalcMode=1\n[mode1]\nwAY=1e3\n", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        const LoadedCalculator loaded(dir.WriteFile("w.ini", c.content));
        EXPECT_EQ(WarningMessages(loaded.calculator), c.messages);
    }
    // A second load of a good file forgets the first's warnings.
    LoadedCalculator loaded(dir.WriteFile("bad.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=2,5\n"));
    EXPECT_EQ(loaded.calculator.Way, 2);
    // Must be an ASSERT: with an empty list the next line would read past its end.
    ASSERT_EQ(loaded.calculator.LoadWarnings.size(), 1u);
    EXPECT_EQ(loaded.calculator.LoadWarnings[0].text, "2,5");
    // The same calculator loads again, since a new one would start without warnings and prove
    // nothing.
    loaded.calculator.ParamFile.path = dir.WriteFile("good.ini", "[input]\nCalcMode=1\n");
    loaded.calculator.LoadParameterFile();
    EXPECT_TRUE(loaded.calculator.LoadWarnings.empty());
}

TEST(ParameterSection, ReadsAsTheSingleReadsDo)
{
    TempDir dir;
    ParameterFile file;
    // REM is longer than the 254 characters a value keeps and has no line break after it, so both
    // ways of reading must cut it alike.
    file.path = dir.WriteFile("p.ini", "[MODE1]\nWay=1e3\nVelocity=\nREM=" + std::string(300, 'r'));
    const ParameterSection section = file.ReadSection("MODE1", {"Way", "Velocity", "REM", "Nope"});
    // "Nope" was asked but is not in the file; "NotAsked" is in neither. Both must give the
    // default, just as a single read does.
    for (const char *key : {"Way", "Velocity", "REM", "Nope", "NotAsked"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(section.ReadReal(key, 7.5), file.ReadMode1Real(key, 7.5));
        EXPECT_EQ(section.ReadInt(key, -3), file.ReadInt("MODE1", key, -3));
        EXPECT_EQ(section.ReadText(key, "d"), file.ReadText("MODE1", key, "d"));
    }
    EXPECT_EQ(section.ReadText("NotAsked", "d"), "d");
}

// One pass for several sections gives what a pass for each gives: repeated
// sections and keys, sections asked twice or missing, in any order.
TEST(ParameterFile, ReadsSeveralSectionsInOnePassAsOnePassEach)
{
    TempDir dir;
    ParameterFile file;
    file.path = dir.WriteFile("p.ini", "[MODE2]\nPosTime=5\n[input]\nCalcMode=2\n[MODE1]\n"
                                       "Way=1\nway=2\n[mode2]\nPosTime=7\nMaxVel=3\n");
    // The order differs from that of the file, and MODE1 is asked twice with different keys.
    // Results are matched to requests by position, so each request needs its own entry, even
    // "none", which the file lacks.
    const std::vector<SectionKeys> wanted = {{"MODE1", {"Way", "REM"}},
                                             {"input", {"CalcMode"}},
                                             {"MODE2", {"PosTime", "MaxVel"}},
                                             {"none", {"Way"}},
                                             {"MODE1", {"Way"}}};
    std::string problem;
    const std::vector<ParameterSection> sections = file.ReadSections(wanted, &problem);
    EXPECT_EQ(problem, "");
    // The loop below indexes sections by the positions of wanted, so a shorter result has to end
    // the test here.
    ASSERT_EQ(sections.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(wanted[i].section);
        const ParameterSection alone = file.ReadSection(wanted[i].section, wanted[i].keys);
        for (const std::string &key : wanted[i].keys)
            EXPECT_EQ(sections[i].ReadText(key, "d"), alone.ReadText(key, "d")) << key;
    }
    // These two fixed values guard against both ways of reading being wrong alike. The first
    // [MODE2] gives 5 for PosTime. MaxVel stands only in the later [mode2], which is not searched,
    // so it gives the default.
    EXPECT_EQ(sections[2].ReadText("PosTime", "d"), "5");
    EXPECT_EQ(sections[2].ReadText("MaxVel", "d"), "d");
}

TEST(ParameterFile, ReadsTextIntAndRealWithTheirDefaults)
{
    TempDir dir;
    ParameterFile file;
    file.path = dir.WriteFile("p.ini", "[s]\ntext = a b \nint=-12\nreal=0.1\nsemi=1;2\n");
    EXPECT_EQ(file.ReadText("s", "text", "d"), "a b");
    // ";" starts a comment line only, never a comment inside a value.
    EXPECT_EQ(file.ReadText("s", "semi", "d"), "1;2");
    // As a number the same text ends at the semicolon, so "1;2" gives 1.
    EXPECT_EQ(file.ReadReal("s", "semi", 5), 1);
    EXPECT_EQ(file.ReadText("s", "none", "d"), "d");
    // A default is cut to 254 characters just like a value from the file.
    EXPECT_EQ(file.ReadText("s", "none", std::string(300, 'd')), std::string(254, 'd'));
    EXPECT_EQ(file.ReadInt("s", "int", 5), -12);
    EXPECT_EQ(file.ReadInt("s", "none", -5), -5);
    EXPECT_EQ(file.ReadReal("s", "real", 5), 0.1);
    // A default goes through its "%f" text: six decimals.
    EXPECT_EQ(file.ReadReal("s", "none", 0.1234567), 0.123457);
    EXPECT_EQ(file.ReadReal("s", "none", 2000), 2000);
    // The key stands in both sections with different values, so a read from the wrong section
    // would show.
    file.path = dir.WriteFile("m.ini", "[MODE2]\nPosTime=5\n[MODE1]\nPosTime=6\n");
    EXPECT_EQ(file.ReadMode1Real("PosTime", 0), 6);
    EXPECT_EQ(file.ReadMode2Real("PosTime", 0), 5);
}

} // namespace
