// The batch tool as a process: the exports it writes, what it reports and its
// exit status, against the window program's own unattended run.

#include "support/child_process.h"
#include "support/installed_locale.h"
#include "support/temp_dir.h"
#include "support/test_users.h"
#include "text/base64.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdio.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::optional<std::string>>;

// Binary mode keeps line ends and code-page bytes as they are, which the byte-for-byte comparisons
// rest on. A file that cannot be opened reads as an empty text, so a test that needs the file to
// exist has to look for some content in it or ask for the file itself.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// LC_ALL outranks the other locale variables, so it alone decides the decimal separator.
// LC_NUMERIC and LANG carry no value here, which keeps the locale of whoever runs the tests out of
// the child's environment.
Environment InLocale(const std::string &locale)
{
    return {{"LC_ALL", locale}, {"LC_NUMERIC", std::nullopt}, {"LANG", std::nullopt}};
}

#ifdef J6_KURVEX_PROGRAM
// The window program's unattended run without a display, in a locale.
Environment Headless(const std::string &locale, const fs::path &runtimeFolder)
{
    Environment headless = InLocale(locale);
    // insert leaves a key alone that the map already holds, so this works only because none of
    // these names is among those InLocale sets. The offscreen platform lets Qt run without a
    // display server.
    headless.insert({{"QT_QPA_PLATFORM", "offscreen"},
                     {"DISPLAY", std::nullopt},
                     {"WAYLAND_DISPLAY", std::nullopt},
                     {"XDG_RUNTIME_DIR", runtimeFolder.string()}});
    return headless;
}
#endif

// What the batch tool prints on standard error for these problems.
std::string ProblemOutput(const std::vector<std::string> &problemLines)
{
    // Each problem becomes one line, in the order given, so "a.ini: x" gives "j6_kurvex_batch:
    // a.ini: x" and a line feed. Compared with the whole of standard error, the text also proves
    // that the order is right and that nothing else was printed.
    std::string output;
    for (const std::string &line : problemLines)
        output += "j6_kurvex_batch: " + line + "\n";
    return output;
}

// Runs the tool with its path put in front of the arguments. The default environment is the C
// locale, so tests that name no locale get "." as the separator on any machine; those with
// relative paths must pass the working directory too.
ChildProcessResult Batch(std::vector<std::string> arguments,
                         const Environment &environment = InLocale("C"),
                         const std::string &workingDirectory = {})
{
    arguments.insert(arguments.begin(), J6_KURVEX_BATCH_PROGRAM);
    return RunChildProcess(arguments, environment, workingDirectory);
}

// Parameter files of both modes: typical moves, each kind of refusal, files
// that name no mode, and texts the number reader and the code page must keep.
const struct {
    // Several tests take entries by their index (0, 1, 7 and 13), so a new entry belongs at the
    // end, and these four must stay what they are: a short and a long Mode 1 move, a typical Mode
    // 2 move and a binary file. A literal is split after a hex escape such as \xDF where the next
    // letter would be read as another hex digit.
    const char *name;
    const char *content;
} kGeneratedFiles[] = {
    {"m1_short.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=0.5\nVelocity=100\nAcceleration=20000\n"
                     "Decceleration=10000\nAccJerk=5000000\nDecJerk=2000000\nREM=short\n"},
    {"m1_long.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=12345.678\nVelocity=1999.5\n"
                    "Acceleration=4000\nDecceleration=6000\nAccJerk=100000\nDecJerk=300000\n"
                    "UnitsPerRevolution=2.5\nREM=Stra\xDF"
                    "e \xB2\n"},
    {"m1_defaults.ini", "[input]\nCalcMode=1\n"},
    {"m1_comma.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=2,5\nVelocity=1000\n"},
    {"m1_jerk_limit.ini", "[input]\nCalcMode=1\n[MODE1]\nAccJerk=1e9\n"},
    {"m1_zero_way.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=0\n"},
    {"m1_slow.ini", "[input]\nCalcMode=1\n[MODE1]\nVelocity=0.000001\n"},
    {"m2_typical.ini", "[input]\nCalcMode=2\n[MODE2]\nPosTime=500\nDistance=100\nMaxVel=400\n"
                       "MaxAcc=20000\nPeriodOfAcc=30\nPeriodOfDec=20\n"},
    {"m2_rest.ini", "[input]\nCalcMode=2\n[MODE2]\nPosTime=2000\nPeriodOfAcc=0\nPeriodOfDec=25\n"},
    {"m2_too_short.ini", "[input]\nCalcMode=2\n[MODE2]\nPosTime=10\n"},
    {"m2_low_period.ini", "[input]\nCalcMode=2\n[MODE2]\nPeriodOfAcc=0.5\n"},
    {"no_mode.ini", "[input]\nCalcMode=7\n[MODE1]\nWay=10\n"},
    {"empty.ini", ""},
    {"binary.ini", "\x7F"
                   "ELF\x02\x01\x01\0\0\0[input\xFF\xFE=\x01\x02\r\n\x80\x81"},
};

// Gives each test a temporary folder of its own, in which it writes parameter files, and names the
// export folder "out" inside it. The fixture does not create that folder: most tests leave this to
// the tool, and a test that needs something in it beforehand makes it itself.
struct BatchProgram : ::testing::Test {
    std::vector<std::string> WriteGeneratedFiles() const
    {
        // The result holds the files of the table in their order, then the two examples, which are
        // read where they lie in the source tree. All of them are exported into one folder, so
        // their base names must differ, or the tool would refuse the later one.
        std::vector<std::string> files;
        for (const auto &file : kGeneratedFiles)
            files.push_back(dir.WriteFile(file.name, file.content));
        for (const char *example : {"mode1.ini", "mode2.ini"})
            files.push_back(std::string(J6_EXAMPLE_DIR) + "/" + example);
        return files;
    }
    // Without a name this is the folder itself, with a closing separator, since appending an empty
    // path adds one. Nothing is created.
    fs::path Out(const std::string &name = "") const { return dir.Path() / "out" / name; }

    TempDir dir;
};

// Joins the temporary folder of BatchProgram with a locale name as the test's parameter; the
// instantiation below supplies one locale with a point and one with a comma.
class SameExportAsTheUnattendedRun : public BatchProgram,
                                     public ::testing::WithParamInterface<const char *>
{
};

// Exports all files in one run of the batch tool, then each file in a run of its own of the window
// program, and compares the two exports. Refused and mode-less files are compared as well, since
// both programs write an export for them.
TEST_P(SameExportAsTheUnattendedRun, ByteForByteInTheLocale)
{
#ifndef J6_KURVEX_PROGRAM
    GTEST_SKIP() << "the window program is not built (-DJ6_BUILD_GUI=OFF): no comparison";
#else
    const std::string locale = GetParam();
    const std::vector<std::string> files = WriteGeneratedFiles();
    std::vector<std::string> arguments = {"-o", Out().string()};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const ChildProcessResult batch = Batch(arguments, InLocale(locale));
    // Status 1, not 0, because the table holds moves that cannot be calculated and files that name
    // no mode; not 2, because every file can be read and every export written.
    EXPECT_EQ(batch.exitStatus, 1) << batch.standardError;

    const Environment headless = Headless(locale, dir.Path());
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        const std::string expected = (dir.Path() / "expected.csv").string();
        const ChildProcessResult unattended =
            RunChildProcess({J6_KURVEX_PROGRAM, file, expected}, headless);
        // 0 and 1 both leave an export to compare. A higher status ends the test here, before
        // ReadAll could take the export of the previous file, still lying under the same name, for
        // this one's.
        ASSERT_LE(unattended.exitStatus, 1) << unattended.standardError;
        const std::string exported = ReadAll(Out(fs::path(file).stem().string() + ".csv"));
        EXPECT_EQ(exported, ReadAll(expected));
        // The comparison means something only if the locale reached the numbers.
        const std::size_t row = exported.find("units per revolution;");
        if (locale == "de_DE.UTF-8" && row != std::string::npos) {
            // 21 is the length of "units per revolution;", so the value runs from behind that
            // label to the next semicolon. An export without the row, such as that of a file with
            // no mode, skips this check.
            const std::string value =
                exported.substr(row + 21, exported.find(';', row + 21) - row - 21);
            EXPECT_NE(value.find(','), std::string::npos) << value;
        }
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Locales, SameExportAsTheUnattendedRun,
                         ::testing::Values("C", "de_DE.UTF-8"));

// The window program and the batch tool take the decimal separator from the
// core's one reading of the locale: the C library's decimal point in the
// locale's own codeset, "." with one notice where no export can hold it.
struct LocaleSeparatorCase {
    // Given to the child as LC_ALL. It is also the name of the case in test output, with its
    // punctuation replaced by the generator below.
    const char *locale;
    // The character expected between the whole and the fractional part in the export, which is "."
    // where the locale's own separator cannot be written.
    char separator;
    // Whether both programs must report that they replaced the locale's separator. Where it is
    // false, standard error has to be empty.
    bool notice;
};

// GoogleTest finds this by argument-dependent lookup and shows the locale's name for a failed
// case; without it, a struct is printed as its raw bytes.
void PrintTo(const LocaleSeparatorCase &c, std::ostream *out) { *out << c.locale; }

class SameSeparatorAsTheWindow : public BatchProgram,
                                 public ::testing::WithParamInterface<LocaleSeparatorCase>
{
};

TEST_P(SameSeparatorAsTheWindow, InTheLocale)
{
#ifndef J6_KURVEX_PROGRAM
    GTEST_SKIP() << "the window program is not built (-DJ6_BUILD_GUI=OFF): no comparison";
#else
    const LocaleSeparatorCase &c = GetParam();
    // A locale that is not installed cannot be set, and the case would then say nothing about the
    // separator it names. It is skipped, so that such a machine does not report a failure.
    if (!LocaleInstalled(c.locale))
        GTEST_SKIP() << "the locale " << c.locale << " is not installed (./test.sh generates it)";
    // The text without the program's name in front, because both programs must print the same
    // words, each under its own name. It ends in a line feed, since it is compared with the whole
    // of standard error.
    const std::string notice =
        c.notice ? std::string("the decimal separator U+066B of the locale ") + c.locale +
                       " cannot be written in an export; \".\" is used (allowed: \".\", \",\" "
                       "or U+00B7 (middle dot))\n"
                 : std::string();
    Environment headless = InLocale(c.locale);
    headless.insert({{"QT_QPA_PLATFORM", "offscreen"},
                     {"DISPLAY", std::nullopt},
                     {"WAYLAND_DISPLAY", std::nullopt},
                     {"XDG_RUNTIME_DIR", dir.Path().string()}});
    // One move of each mode, and both can be calculated, so the expected status is 0 and standard
    // error can hold nothing but the notice.
    const std::vector<std::string> files = {dir.WriteFile("long.ini", kGeneratedFiles[1].content),
                                            dir.WriteFile("m2.ini", kGeneratedFiles[7].content)};
    std::vector<std::string> arguments = {"-o", Out().string()};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const ChildProcessResult batch = Batch(arguments, headless);
    EXPECT_EQ(batch.exitStatus, 0);
    // Two files are exported, yet the notice may stand here only once: it belongs to the run, not
    // to a file.
    EXPECT_EQ(batch.standardError, notice.empty() ? "" : "j6_kurvex_batch: " + notice);
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        const std::string expected = (dir.Path() / "expected.csv").string();
        const ChildProcessResult window =
            RunChildProcess({J6_KURVEX_PROGRAM, file, expected}, headless);
        EXPECT_EQ(window.exitStatus, 0);
        EXPECT_EQ(window.standardError, notice.empty() ? "" : "j6_kurvex: " + notice);
        const std::string exported = ReadAll(Out(fs::path(file).stem().string() + ".csv"));
        // Compared as a bool, so a failure prints one short line; EXPECT_EQ would print both
        // exports.
        EXPECT_TRUE(exported == ReadAll(expected)) << "the exports differ";
        // "Time div [ms];0.250": the separator follows the whole number of ms.
        const std::string label = "\r\nTime div [ms];";
        const std::size_t step = exported.find(label);
        // The test must end here if the label is missing: npos plus the label's length wraps round
        // to a small offset, and substr would read from the head of the export.
        ASSERT_NE(step, std::string::npos);
        const std::string value = exported.substr(step + label.size(), 8);
        // In "0.250" the first character that is no digit is at index 1, and that is the
        // separator. Searching for it, instead of using a fixed index, allows a whole number of
        // more than one digit.
        EXPECT_EQ(value[value.find_first_not_of("0123456789")], c.separator) << value;
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Locales, SameSeparatorAsTheWindow,
                         ::testing::Values(LocaleSeparatorCase{"fr_CH.UTF-8", '.', false},
                                           LocaleSeparatorCase{"ar_EG.UTF-8", '.', false},
                                           LocaleSeparatorCase{"de_DE@euro", ',', false},
                                           LocaleSeparatorCase{"tr_TR", ',', false},
                                           LocaleSeparatorCase{"de_DE.ISO-8859-1", ',', false},
                                           LocaleSeparatorCase{"ps_AF.UTF-8", '.', true}),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so "de_DE.ISO-8859-1" becomes "de_DE_ISO_8859_1". Names must
                             // also stay distinct after the replacement, which a new locale in the
                             // list has to respect. The cast is needed because isalnum is
                             // undefined for a negative char.
                             std::string name = info.param.locale;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(BatchProgram, DecimalPointOptionOverridesTheLocale)
{
    const std::string file = std::string(J6_EXAMPLE_DIR) + "/mode1.ini";
    const ChildProcessResult german = Batch({"-o", "-", file}, InLocale("de_DE.UTF-8"));
    const ChildProcessResult c = Batch({"-o", "-", file}, InLocale("C"));
    const ChildProcessResult pointInGerman =
        Batch({"--decimal-point", ".", "-o", "-", file}, InLocale("de_DE.UTF-8"));
    const ChildProcessResult commaInC = Batch({"--decimal-point=,", "-o", "-", file});
    // The two locales must give different exports first, or the equalities below would hold even
    // if the option did nothing. Each then shows that the option leads to exactly what the other
    // locale gives, in both directions and in both spellings of the option.
    EXPECT_NE(german.standardOutput, c.standardOutput);
    EXPECT_EQ(pointInGerman.standardOutput, c.standardOutput);
    EXPECT_EQ(commaInC.standardOutput, german.standardOutput);
    // Guards against four empty outputs, which would satisfy the equalities as well.
    EXPECT_NE(c.standardOutput.find("Profile (Points)"), std::string::npos);
}

// 0 means that every file was calculated, 1 that one could not be calculated or names no mode, 2
// that one could not be read. The worst outcome wins, not the last: in the fourth case the missing
// file comes first and the failed calculation after it, and the status is still 2.
TEST_F(BatchProgram, ExitStatusTellsTheWorstOutcome)
{
    const std::string good = dir.WriteFile("good.ini", kGeneratedFiles[0].content);
    const std::string failed = dir.WriteFile("failed.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=0\n");
    const std::string noMode = dir.WriteFile("none.ini", "[input]\nCalcMode=0\n");
    const std::string missing = (dir.Path() / "missing.ini").string();
    const struct {
        std::vector<std::string> files;
        int status;
        // The whole of standard error, with the problems in the order of the files on the command
        // line.
        std::string standardError;
    } cases[] = {
        {{good}, 0, ""},
        {{good, failed}, 1, "j6_kurvex_batch: " + failed + ": calculation failed: distance <= 0\n"},
        {{noMode, good},
         1,
         "j6_kurvex_batch: " + noMode + ": names no calculation mode (CalcMode 1 or 2)\n"},
        {{missing, failed},
         2,
         "j6_kurvex_batch: " + missing + ": No such file or directory\n" +
             "j6_kurvex_batch: " + failed + ": calculation failed: distance <= 0\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        std::vector<std::string> arguments = {"-o", Out().string()};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const ChildProcessResult result = Batch(arguments);
        EXPECT_EQ(result.exitStatus, c.status);
        EXPECT_EQ(result.standardError, c.standardError);
        // Standard output stays empty without --json or "-o -", even when there are problems to
        // report.
        EXPECT_EQ(result.standardOutput, "");
    }
}

// A typo is read as the file's rules say, and said once per key and file;
// the file is calculated as read, so the exit status does not change.
TEST_F(BatchProgram, WarnsOfEachValueThatIsNotWhollyANumber)
{
    // Two values here are only partly numbers: "2,5" reads as 2 and "1e6x" as 1000000. The move
    // can still be calculated with them, so this file gives two warnings and no failure.
    const std::string comma = dir.WriteFile(
        "comma.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=2,5\nVelocity=1000\nAccJerk=1e6x\n"
                     "DecJerk=1000000\nAcceleration=40000\nDecceleration=40000\n");
    // "fast" has no number at its start and reads as 0. The warning comes first, then the failure
    // that a velocity of 0 causes, so one file accounts for two lines.
    const std::string fast =
        dir.WriteFile("fast.ini", "[input]\nCalcMode=1\n[MODE1]\nVelocity=fast\n");
    const std::string good = dir.WriteFile("good.ini", kGeneratedFiles[0].content);
    const ChildProcessResult result =
        Batch({"-j", "2", "--json", "-o", Out().string(), comma, fast, good});
    // The 1 comes from the failed calculation of fast.ini alone; the warnings for comma.ini do not
    // raise the status.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError,
              "j6_kurvex_batch: " + comma + ": [MODE1] Way=2,5 reads as 2 (not wholly a number)\n" +
                  "j6_kurvex_batch: " + comma +
                  ": [MODE1] AccJerk=1e6x reads as 1000000 (not wholly a number)\n" +
                  "j6_kurvex_batch: " + fast +
                  ": [MODE1] Velocity=fast reads as 0 (not wholly a number)\n" +
                  "j6_kurvex_batch: " + fast + ": calculation failed: velocity <= 0\n");
    std::vector<nlohmann::json> lines;
    std::istringstream output(result.standardOutput);
    for (std::string line; std::getline(output, line);)
        lines.push_back(nlohmann::json::parse(line));
    // One record for each file in the order of the arguments, although two threads calculate. The
    // failed file has its record too, with the inputs as they were read, which the last check
    // relies on.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["ok"], true);
    EXPECT_EQ(lines[0]["inputs"]["distance"], 2.0);
    EXPECT_EQ(lines[1]["inputs"]["velocity"], 0.0);
}

TEST_F(BatchProgram, BadFilesNeverStopTheOthers)
{
    const std::string first = dir.WriteFile("first.ini", kGeneratedFiles[0].content);
    const std::string last = dir.WriteFile("last.ini", kGeneratedFiles[7].content);
    const std::string binary = dir.WriteFile("binary.ini", kGeneratedFiles[13].content);
    const std::string fifo = (dir.Path() / "fifo.ini").string();
    // Opening a FIFO for reading waits until someone opens it for writing, and nobody does here. A
    // tool that opened it like any file would hang, and the test with it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.Path() / "folder.ini");
    const std::string folder = (dir.Path() / "folder.ini").string();
    const std::string missing = (dir.Path() / "missing.ini").string();
    const std::string huge = dir.WriteFile("huge.ini", "");
    // 32 << 20 is 33554432 bytes, or 32 MiB, twice the limit. Enlarging the file this way writes
    // no data, so on file systems with sparse files it takes hardly any space.
    fs::resize_file(huge, 32 << 20);
    // /dev/zero never ends, and /proc/self/pagemap is a regular file that reports a size of 0 but
    // yields far more than the limit. The limit must therefore hold for the bytes read, not only
    // for the size the file system reports. The good files stand first and last, so that the bad
    // ones lie between them.
    const ChildProcessResult result =
        Batch({"-j", "2", "-o", Out().string(), first, missing, folder, fifo, "/dev/zero", binary,
               huge, "/proc/self/pagemap", last});
    const std::string tooLarge = ": larger than 16 MiB, far more than any parameter file holds\n";
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardError,
              "j6_kurvex_batch: " + missing + ": No such file or directory\n" +
                  "j6_kurvex_batch: " + folder + ": Is a directory\n" + "j6_kurvex_batch: " + fifo +
                  ": not a regular file\n" + "j6_kurvex_batch: /dev/zero: not a regular file\n" +
                  "j6_kurvex_batch: " + binary + ": names no calculation mode (CalcMode 1 or 2)\n" +
                  "j6_kurvex_batch: " + huge + tooLarge + "j6_kurvex_batch: /proc/self/pagemap" +
                  tooLarge);
    // binary.csv is among them: a file that can be read but names no mode still gets an export,
    // unlike the files below, which could not be read.
    for (const char *name : {"first.csv", "binary.csv", "last.csv"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(ReadAll(Out(name)).find("J6 Kurvex Export V "), std::string::npos);
    }
    for (const char *name : {"zero.csv", "huge.csv", "pagemap.csv"})
        EXPECT_FALSE(fs::exists(Out(name))) << name;
}

TEST_F(BatchProgram, TargetsThatCannotBeWrittenNeverStopTheOthers)
{
    const std::string a = dir.WriteFile("a.ini", kGeneratedFiles[0].content);
    const std::string blocked = dir.WriteFile("blocked.ini", kGeneratedFiles[0].content);
    const std::string readOnly = dir.WriteFile("read_only.ini", kGeneratedFiles[0].content);
    const std::string linked = dir.WriteFile("linked.ini", kGeneratedFiles[7].content);
    const std::string z = dir.WriteFile("z.ini", kGeneratedFiles[7].content);
    // Makes a folder under the name of an export, which cannot be opened for writing as a file.
    // The call also creates "out" itself, which the next lines need.
    fs::create_directories(Out("blocked.csv"));
    // The temporary stream closes at the end of the statement, so the content is in the file
    // before its permissions are taken away.
    std::ofstream(Out("read_only.csv")) << "kept";
    fs::permissions(Out("read_only.csv"), fs::perms::owner_read | fs::perms::group_read);
    // real.csv does not exist yet; a link may be made without its target, and the export written
    // through it creates the file.
    fs::create_symlink(dir.Path() / "real.csv", Out("linked.csv"));
    const ChildProcessResult result =
        Batch({"-o", Out().string(), a, blocked, readOnly, linked, z});
    EXPECT_EQ(result.exitStatus, 2);
    // Ends before the reason, which comes from the system, so only the start of the line is
    // compared.
    const std::string blockedLine =
        "j6_kurvex_batch: " + blocked + ": cannot write " + Out("blocked.csv").string() + ": ";
    const std::string readOnlyLine =
        "j6_kurvex_batch: " + readOnly + ": " + Out("read_only.csv").string() + " is read-only\n";
    EXPECT_EQ(result.standardError.rfind(blockedLine, 0), 0u) << result.standardError;
    EXPECT_NE(result.standardError.find(readOnlyLine), std::string::npos) << result.standardError;
    // Two problems, two lines: the write through the link and the two ordinary exports must add
    // none.
    EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 2);
    EXPECT_TRUE(ReadAll(Out("read_only.csv")) == "kept");
    for (const char *name : {"a.csv", "z.csv"})
        EXPECT_NE(ReadAll(Out(name)).find("J6 Kurvex Export V "), std::string::npos) << name;
    // A link is written through and stays a link.
    EXPECT_TRUE(fs::is_symlink(Out("linked.csv")));
    EXPECT_NE(ReadAll(dir.Path() / "real.csv").find("J6 Kurvex Export V "), std::string::npos);
}

TEST_F(BatchProgram, NeverWritesTheExportOverItsOwnParameterFile)
{
    // An export takes the base name of its parameter file with .csv, so for a parameter file that
    // already ends in .csv the two names are the same. This happens beside the file as well as
    // with -o naming its folder, and both ways are tried.
    const std::string itself = dir.WriteFile("itself.csv", kGeneratedFiles[0].content);
    const ChildProcessResult beside = Batch({itself});
    EXPECT_EQ(beside.exitStatus, 2);
    EXPECT_EQ(beside.standardError, "j6_kurvex_batch: " + itself + ": " + itself +
                                        " would overwrite the parameter file " + itself + "\n");
    const ChildProcessResult intoItsFolder = Batch({"-o", dir.Path().string(), itself});
    EXPECT_EQ(intoItsFolder.exitStatus, 2);
    EXPECT_EQ(ReadAll(itself), kGeneratedFiles[0].content);
}

// Every export is checked against every parameter file of the batch before
// the first is written: a clash refuses the clashing files only, and no
// parameter file is ever written, whatever the number of threads.
TEST_F(BatchProgram, NeverWritesAnExportOverAnyParameterFileOfTheBatch)
{
    // Every parameter file, including a.csv, holds this same valid move. An export that landed on
    // one of them would change its bytes, so a single comparison tells whether it was written.
    const std::string moveContent = kGeneratedFiles[7].content;
    const struct {
        const char *name;
        // Runs once the folder holds a.ini, a.csv, other.ini and an empty "out", and before the
        // tool starts. It adds the copy or link that leads an export onto a parameter file. For
        // the hard link no comparison of path names would help: out/a.csv and other.ini are two
        // names of one file.
        std::function<void(const fs::path &)> prepare;
        std::vector<std::string> arguments; // relative to the test's folder
        // Each without the program's name, which ProblemOutput adds, and in the order of the
        // arguments. Where a.ini and a.csv both aim at a.csv, both are refused, and so there are
        // two lines.
        std::vector<std::string> problemLines;
        std::vector<std::string> exported;  // written, relative to the test's folder
        std::vector<std::string> unchanged; // the parameter files, however reached
    } cases[] = {
        {"an export onto a later parameter file",
         [](const fs::path &) {},
         {"a.ini", "a.csv", "other.ini"},
         {"a.ini: a.csv would overwrite the parameter file a.csv",
          "a.csv: a.csv would overwrite the parameter file a.csv"},
         {"other.csv"},
         {"a.ini", "a.csv", "other.ini"}},
        {"into the output folder holding a parameter file",
         [](const fs::path &d) { fs::copy_file(d / "a.csv", d / "out" / "a.csv"); },
         {"-o", "out", "a.ini", "out/a.csv", "other.ini"},
         {"a.ini: out/a.csv would overwrite the parameter file out/a.csv",
          "out/a.csv: out/a.csv would overwrite the parameter file out/a.csv"},
         {"out/other.csv"},
         {"a.ini", "out/a.csv", "other.ini"}},
        {"through a link to another parameter file",
         [](const fs::path &d) { fs::create_symlink("a.ini", d / "other.csv"); },
         {"a.ini", "other.ini"},
         {"other.ini: other.csv would overwrite the parameter file a.ini"},
         {"a.csv"},
         {"a.ini", "other.ini"}},
        {"through a hard link to another parameter file",
         [](const fs::path &d) { fs::create_hard_link(d / "other.ini", d / "out" / "a.csv"); },
         {"-o", "out", "a.ini", "other.ini"},
         {"a.ini: out/a.csv would overwrite the parameter file other.ini"},
         {"out/other.csv"},
         {"a.ini", "other.ini"}},
    };
    for (const auto &c : cases) {
        for (const char *jobs : {"1", "2"}) {
            SCOPED_TRACE(std::string(c.name) + ", -j " + jobs);
            // A folder for each run, since the exports and links of the run before would change
            // what the next one meets.
            TempDir folder;
            const fs::path &d = folder.Path();
            fs::create_directories(d / "out");
            for (const char *file : {"a.ini", "a.csv", "other.ini"})
                folder.WriteFile(file, moveContent);
            c.prepare(d);
            std::vector<std::string> arguments = {"-j", jobs};
            arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
            // Running inside the folder lets the arguments stay relative, and so the messages name
            // "a.csv" and not a path that changes with each temporary folder.
            const ChildProcessResult result = Batch(arguments, InLocale("C"), d.string());
            EXPECT_EQ(result.exitStatus, 2);
            EXPECT_EQ(result.standardError, ProblemOutput(c.problemLines));
            for (const std::string &file : c.unchanged)
                EXPECT_TRUE(ReadAll(d / file) == moveContent) << file;
            for (const std::string &file : c.exported)
                EXPECT_EQ(ReadAll(d / file).rfind("J6 Kurvex Export V ", 0), 0u) << file;
        }
    }
}

// Another process swaps an export's name for a link to a parameter file once
// the batch has planned and begun to write (ln -s ../in/f0005.ini out/tmp;
// mv -T out/tmp out/f0299.csv): the write asks the plan again and refuses it.
TEST_F(BatchProgram, NeverWritesThroughALinkToAParameterFileThatAppearedSinceThePlan)
{
    // Enough exports that the other thread has time to act between the first and the last of them.
    // f0299 is written late, and f0005 is the parameter file the link leads to.
    constexpr int Files = 300;
    constexpr int Rounds = 3;
    const std::string moveContent = kGeneratedFiles[0].content;
    fs::create_directories(dir.Path() / "in");
    std::vector<std::string> arguments = {"-o", "out"};
    for (int i = 0; i < Files; ++i) {
        char name[16];
        // "in/f0000.ini" is 12 characters and the closing zero, so it fits into 16. The four
        // digits keep the names in the form the racing thread expects.
        std::snprintf(name, sizeof name, "in/f%04d.ini", i);
        arguments.push_back(name);
        dir.WriteFile(name, moveContent);
    }
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Clears the exports and any link of the round before; with f0000.csv still there, the
        // racing thread would act before this round's plan is made.
        fs::remove_all(Out());
        fs::create_directories(Out());
        // Ends the wait below even if the batch stops without ever writing f0000.csv; otherwise
        // join would never return.
        std::atomic<bool> done{false};
        // Needs no atomic: the thread writes it, and it is read only after join, which orders the
        // two.
        bool planted = false;
        // The link takes the name only while the batch has not written there
        // yet (a machine busy elsewhere may let the batch finish first).
        std::thread racer([&] {
            // The plan is complete before the first export is written, so f0000.csv appearing
            // means that the link comes too late for the plan to know of it.
            while (!done && !fs::exists(Out("f0000.csv")))
                std::this_thread::yield();
            const std::string temporary = Out("tmp").string();
            // The link's text is resolved from the folder "out" that holds it, hence the "../in".
            // It is made under another name and then renamed in one step. RENAME_NOREPLACE makes
            // the rename fail if f0299.csv is already there, so planted is true only if the link
            // took the name before the batch did.
            planted = ::symlink("../in/f0005.ini", temporary.c_str()) == 0 &&
                      ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, Out("f0299.csv").c_str(),
                                  RENAME_NOREPLACE) == 0;
        });
        const ChildProcessResult result = Batch(arguments, InLocale("C"), dir.Path().string());
        done = true;
        racer.join();
        // Checked in every round, whoever came first. The refusal below can be expected only where
        // the link was in place.
        EXPECT_EQ(ReadAll(dir.Path() / "in/f0005.ini"), moveContent);
        if (planted) {
            EXPECT_EQ(result.exitStatus, 2);
            EXPECT_EQ(result.standardError, "j6_kurvex_batch: in/f0299.ini: out/f0299.csv would "
                                            "overwrite the parameter file in/f0005.ini\n");
        }
    }
}

// One user has put a link to another user's notes into a shared folder
// (sticky and writable by all), under the name of that user's next export.
TEST_F(BatchProgram, NeverFollowsAnotherUsersLinkInASharedFolder)
{
    // users[0] writes the export and users[1] owns the link. The test changes owners and acts as
    // another user, so it is skipped, with the reason, where such users cannot be made.
    TestUsers users(2);
    if (!users.Made())
        GTEST_SKIP() << users.WhyNot();
    const TestUser &writer = users[0];
    // Others must be able to pass through the temporary folder, or the writer could reach neither
    // the job nor the program.
    fs::permissions(dir.Path(), fs::perms(0755));
    const fs::path shared = dir.Path() / "shared";
    const fs::path home = dir.Path() / "home";
    fs::create_directory(shared);
    // 01777 is the sticky bit with all rights for everyone, as /tmp usually has: anyone may add a
    // name, but not remove another user's.
    fs::permissions(shared, fs::perms(01777));
    fs::create_directory(home);
    const std::string notes = dir.WriteFile("home/notes.txt", "notes");
    const std::string job = dir.WriteFile("home/job.ini", kGeneratedFiles[0].content);
    // The notes belong to the writer, so file permissions would let the export replace them. What
    // keeps them is only the tool's refusal to follow the link.
    for (const std::string &path : {home.string(), notes, job})
        ASSERT_EQ(::chown(path.c_str(), writer.uid, writer.gid), 0);
    const fs::path link = shared / "job.csv";
    fs::create_symlink(notes, link);
    // lchown gives away the link itself; chown would follow it and change the owner of the notes.
    ASSERT_EQ(::lchown(link.c_str(), users[1].uid, users[1].gid), 0);
    // The build tree may be private to whoever built it (a clone in a folder
    // of mode 0700): the writer runs a copy of the program from here.
    const fs::path program = dir.Path() / "j6_kurvex_batch";
    fs::copy_file(J6_KURVEX_BATCH_PROGRAM, program);
    fs::permissions(program, fs::perms(0755));
    const std::string outcome = RunAsUser(writer, [&] {
        // Status and message come back as one text, which is why the expected outcome below begins
        // with "2 ".
        const ChildProcessResult result =
            RunChildProcess({program.string(), "-o", shared.string(), job}, InLocale("C"));
        return std::to_string(result.exitStatus) + " " + result.standardError;
    });
    EXPECT_EQ(outcome, "2 j6_kurvex_batch: " + job + ": cannot write " + link.string() +
                           ": the symbolic link " + link.string() + " belongs to user " +
                           users[1].name +
                           ", not to you or to the owner of its shared folder (sticky and "
                           "writable by all), and is not followed\n");
    EXPECT_EQ(ReadAll(notes), "notes");
}

// The export on standard output, piped to a reader that goes away after ten
// bytes: a failed write with its reason, not an end by SIGPIPE (141).
TEST_F(BatchProgram, AnExportToAPipeThatClosesIsAFailedWrite)
{
    // The long move is used because an export that fits into the pipe's buffer could be written
    // whole before head has gone.
    const std::string file = dir.WriteFile("move.ini", kGeneratedFiles[1].content);
    // bash takes the program as $0 and the file as $1, so their paths need no quoting inside the
    // script. The status of a pipeline is normally that of its last command; PIPESTATUS[0] gives
    // the tool's own instead of head's.
    const ChildProcessResult result = RunChildProcess(
        {"/bin/bash", "-c", "\"$0\" -o - \"$1\" | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}",
         J6_KURVEX_BATCH_PROGRAM, file});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardError,
              "j6_kurvex_batch: " + file + ": cannot write standard output: Broken pipe\n");
}

TEST_F(BatchProgram, RefusesTheSecondFileOfTheSameBaseName)
{
    fs::create_directories(dir.Path() / "a");
    fs::create_directories(dir.Path() / "b");
    // Both would become out/move.csv. The first is a Mode 1 move and the second a Mode 2 move, so
    // their exports differ and the file shows whose it is.
    const std::string first = dir.WriteFile("a/move.ini", kGeneratedFiles[0].content);
    const std::string second = dir.WriteFile("b/move.ini", kGeneratedFiles[7].content);
    const ChildProcessResult result = Batch({"-o", Out().string(), first, second});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardError, "j6_kurvex_batch: " + second + ": " + Out("move.csv").string() +
                                        " would overwrite the export of " + first + "\n");
    // The first file's export on standard output serves as the reference: the one in the folder
    // must be the first's, complete and untouched by the refused second.
    const ChildProcessResult alone = Batch({"-o", "-", first});
    EXPECT_EQ(ReadAll(Out("move.csv")), alone.standardOutput);
    // Beside each file, the two do not meet.
    EXPECT_EQ(Batch({first, second}).exitStatus, 0);
    EXPECT_TRUE(fs::exists(dir.Path() / "b" / "move.csv"));
}

TEST_F(BatchProgram, ResultsDoNotDependOnTheNumberOfThreads)
{
    // More files than the threads hold in flight, good and bad mixed.
    std::vector<std::string> files;
    // Four copies of the 14 table files with a missing file after each make 60 arguments. The
    // copy's number in front of the name keeps the base names apart, since they all go into one
    // folder.
    for (int copy = 0; copy < 4; ++copy) {
        for (const auto &file : kGeneratedFiles)
            files.push_back(dir.WriteFile(std::to_string(copy) + file.name, file.content));
        files.push_back((dir.Path() / (std::to_string(copy) + "missing.ini")).string());
    }
    std::map<unsigned, ChildProcessResult> results;
    std::map<unsigned, std::map<std::string, std::string>> exports;
    for (unsigned jobs : {1u, 2u, 5u}) {
        const fs::path out = dir.Path() / ("out" + std::to_string(jobs));
        std::vector<std::string> arguments = {"--json", "-j", std::to_string(jobs), "-o",
                                              out.string()};
        arguments.insert(arguments.end(), files.begin(), files.end());
        results[jobs] = Batch(arguments);
        for (const auto &entry : fs::directory_iterator(out))
            exports[jobs][entry.path().filename().string()] = ReadAll(entry.path());
        // A reference, so that the replacement below changes the stored result that is compared
        // later.
        std::string &json = results[jobs].standardOutput;
        // The export paths name each run's own folder.
        for (std::size_t at; (at = json.find(out.string())) != std::string::npos;)
            json.replace(at, out.string().size(), "OUT");
    }
    // 4 times 14, or 56: failed and mode-less files have exports too, and only the four missing
    // files have none. This fixes the single-threaded result before the others are measured
    // against it.
    EXPECT_EQ(exports[1].size(), 4 * std::size(kGeneratedFiles));
    for (unsigned jobs : {2u, 5u}) {
        SCOPED_TRACE(jobs);
        EXPECT_EQ(results[jobs].exitStatus, results[1].exitStatus);
        EXPECT_EQ(results[jobs].standardOutput, results[1].standardOutput);
        EXPECT_EQ(results[jobs].standardError, results[1].standardError);
        EXPECT_EQ(exports[jobs], exports[1]);
    }
    // One JSON line for each of the 60 files, including those that could not be read.
    EXPECT_EQ(std::count(results[1].standardOutput.begin(), results[1].standardOutput.end(), '\n'),
              static_cast<long>(files.size()));
}

TEST_F(BatchProgram, AnswersHelpVersionAndWrongArguments)
{
    const ChildProcessResult help = Batch({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    // Only the start is compared, so the help may grow; the version line below is compared whole
    // and has to follow each change of the version.
    EXPECT_EQ(help.standardOutput.rfind("usage: j6_kurvex_batch [-o OUTDIR]", 0), 0u);
    const ChildProcessResult version = Batch({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.standardOutput, "j6_kurvex_batch 1.2.0.2\n");
    const ChildProcessResult wrong = Batch({"-j", "0", "x.ini"});
    EXPECT_EQ(wrong.exitStatus, 2);
    // A refused command line gives the same status as an unreadable file, and its two lines go to
    // standard error, so that a program reading standard output gets nothing.
    EXPECT_EQ(wrong.standardError, "j6_kurvex_batch: -j wants a number from 1 to 1024\n"
                                   "Try 'j6_kurvex_batch --help'.\n");
    EXPECT_EQ(wrong.standardOutput, "");
}

TEST_F(BatchProgram, CreatesTheOutputFolderOrSaysWhyNot)
{
    const std::string file = dir.WriteFile("m.ini", kGeneratedFiles[0].content);
    // Two levels are missing, so the tool has to make the parent folder as well.
    const fs::path nested = dir.Path() / "new" / "deeper";
    EXPECT_EQ(Batch({"-o", nested.string(), file}).exitStatus, 0);
    EXPECT_TRUE(fs::is_regular_file(nested / "m.csv"));

    const std::string notAFolder = dir.WriteFile("plain", "x");
    const ChildProcessResult result = Batch({"-o", notAFolder, file});
    EXPECT_EQ(result.exitStatus, 2);
    // The reason after the colon is left open; what counts is that the path given with -o is named
    // and that the file there keeps its content.
    EXPECT_EQ(result.standardError.rfind("j6_kurvex_batch: " + notAFolder + ": ", 0), 0u);
    EXPECT_EQ(ReadAll(notAFolder), "x");
}

// A link to a folder that is not there (a disk not mounted, a folder moved) is
// named, not followed into making the folder; a link to a folder is written
// through.
TEST_F(BatchProgram, AnOutputFolderThatIsALinkToAMissingFolderIsNamedNotMade)
{
    const std::string file = dir.WriteFile("m.ini", kGeneratedFiles[0].content);
    // A relative link is resolved from the folder that holds it, so it leads to "gone/results" in
    // the temporary folder, where neither part exists.
    fs::create_symlink("gone/results", dir.Path() / "dangling");
    const std::string dangling = (dir.Path() / "dangling").string();
    const ChildProcessResult refused = Batch({"-o", dangling, file});
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.standardError, "j6_kurvex_batch: " + dangling +
                                         ": a symbolic link to the missing folder gone/results\n");
    // Asks for the upper folder, so that a tool that made even a part of the missing path would be
    // caught.
    EXPECT_FALSE(fs::exists(dir.Path() / "gone"));

    fs::create_directory(dir.Path() / "real");
    fs::create_symlink("real", dir.Path() / "linked");
    EXPECT_EQ(Batch({"-o", (dir.Path() / "linked").string(), file}).exitStatus, 0);
    EXPECT_TRUE(fs::is_regular_file(dir.Path() / "real" / "m.csv"));
}

// Names with a line break or a terminal escape come quoted, one line per
// problem.
TEST_F(BatchProgram, ProblemLinesQuoteNamesWithControlCharacters)
{
    // The quoting is the shell's: the quoted text is closed before the control character, that
    // character follows as $'\n', or in octal as $'\033', and the quote opens again. The line feed
    // in the name thus adds no line to the output, and the escape cannot reach the terminal.
    const std::string noMode = dir.WriteFile("a\nb.ini", "[input]\nCalcMode=7\n");
    const std::string missing = (dir.Path() / "x\x1B[31m.ini").string();
    const ChildProcessResult result = Batch({"-o", Out().string(), noMode, missing});
    EXPECT_EQ(result.exitStatus, 2);
    const std::string folder = dir.Path().string();
    EXPECT_EQ(result.standardError,
              "j6_kurvex_batch: '" + folder +
                  "/a'$'\\n''b.ini': names no calculation mode (CalcMode 1 or 2)\n"
                  "j6_kurvex_batch: '" +
                  folder + "/x'$'\\033''[31m.ini': No such file or directory\n");
}

// The JSON carries a name that is not UTF-8 with U+FFFD, and its bytes beside
// it: they name the files that were read and written.
TEST_F(BatchProgram, JsonGivesBackTheBytesOfNamesThatAreNotUtf8)
{
    // A lone byte E4 is no valid UTF-8, though Linux takes it in a file name.
    const std::string file = dir.WriteFile("p\xE4.ini", kGeneratedFiles[0].content);
    const ChildProcessResult result = Batch({"--json", "-o", Out().string(), file});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    // Parses the whole output at once, which works only if it holds a single record.
    const nlohmann::json record = nlohmann::json::parse(result.standardOutput);
    const std::string exportPath = Out("p\xE4.csv").string();
    EXPECT_EQ(record["file_bytes"], Base64(file));
    EXPECT_EQ(record["export_bytes"], Base64(exportPath));
    // One invalid byte becomes one U+FFFD. Different names can look the same after that, which is
    // why the Base64 of the exact path stands beside it.
    EXPECT_EQ(record["file"], (dir.Path() / "p\uFFFD.ini").string());
    EXPECT_TRUE(fs::is_regular_file(exportPath));
}

} // namespace

// --coordinate: the Mode 1 files of the axes of one move. Each axis gets the
// Mode 2 parameter file of the common time and its export, and either is what
// the batch tool (and the window program's unattended run) makes of that
// file: the file a drive takes, and its profile.
struct CoordinatedBatch : BatchProgram {
    // The order matters to the tests: records come in the order of the arguments, so the x axis is
    // record 0 and the y axis record 1.
    std::vector<std::string> Gantry() const
    {
        const std::string examples = std::string(J6_EXAMPLE_DIR) + "/gantry/";
        return {examples + "x_axis.ini", examples + "y_axis.ini"};
    }

    // Builds the line as --coordinate, then the options, then the files. options is a copy,
    // because it grows into the whole argument list.
    ChildProcessResult Coordinate(const std::vector<std::string> &files,
                                  std::vector<std::string> options = {}) const
    {
        options.insert(options.begin(), "--coordinate");
        options.insert(options.end(), files.begin(), files.end());
        return Batch(options);
    }
};

TEST_F(CoordinatedBatch, WritesEachAxissMode2ParameterFileAndTheExportItGives)
{
    const ChildProcessResult result = Coordinate(Gantry(), {"--json", "-o", Out().string()});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    std::istringstream lines(result.standardOutput);
    std::vector<nlohmann::json> records;
    for (std::string line; std::getline(lines, line);)
        records.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(records.size(), 2u);
    for (const auto &axis : {"x_axis", "y_axis"}) {
        SCOPED_TRACE(axis);
        // The loop variable is a char pointer, so one side is made a string to compare the text
        // instead of two addresses.
        const nlohmann::json &record = records[axis == std::string("x_axis") ? 0 : 1];
        const fs::path parameterFile = Out(std::string(axis) + ".mode2.ini");
        EXPECT_EQ(record["parameter_file"], parameterFile.string());
        EXPECT_EQ(record["export"], Out(std::string(axis) + ".mode2.csv").string());
        EXPECT_EQ(record["ok"], true);
        EXPECT_EQ(record["mode"], 2);
        // Both axes must show the same time, given in seconds here and in milliseconds in the Mode
        // 2 inputs: 0.442 s is 442 ms.
        EXPECT_EQ(record["coordination"]["time"], 0.442);
        EXPECT_EQ(record["inputs"]["pos_time"], 442);
        EXPECT_EQ(ReadAll(parameterFile).rfind("[input]\r\nCalcMode=2\r\n", 0), 0u)
            << ReadAll(parameterFile);
        // The batch tool runs the file as written to the same export.
        const fs::path again = dir.Path() / "again";
        // x_axis.mode2.ini has the base name x_axis.mode2, so an ordinary run exports it as
        // x_axis.mode2.csv, the very name that --coordinate used. The run needs a folder of its
        // own, or it would replace the export it is compared with.
        ASSERT_EQ(Batch({"-o", again.string(), parameterFile.string()}).exitStatus, 0);
        EXPECT_EQ(ReadAll(again / (std::string(axis) + ".mode2.csv")),
                  ReadAll(Out(std::string(axis) + ".mode2.csv")));
#ifdef J6_KURVEX_PROGRAM
        // And so does the window program's unattended run, which a drive's
        // set-up uses.
        const std::string unattended = (dir.Path() / "unattended.csv").string();
        ASSERT_EQ(RunChildProcess({J6_KURVEX_PROGRAM, parameterFile.string(), unattended},
                                  Headless("C", dir.Path()))
                      .exitStatus,
                  0);
        EXPECT_EQ(ReadAll(unattended), ReadAll(Out(std::string(axis) + ".mode2.csv")));
#endif
    }
    // The x axis leads and deviates by exactly 0; the y axis follows it, and its deviation must be
    // greater than 0. The remark shows that the text of the axis's own parameter file reaches its
    // record.
    EXPECT_EQ(records[0]["coordination"]["leading"], true);
    EXPECT_EQ(records[1]["coordination"]["leading"], false);
    EXPECT_EQ(records[0]["coordination"]["path_deviation"], 0.0);
    EXPECT_GT(records[1]["coordination"]["path_deviation"].get<double>(), 0.0);
    EXPECT_EQ(records[1]["remark"], "gantry Y");
}

TEST_F(CoordinatedBatch, NamesAnAxisThatCannotJoinAndWritesNothingForIt)
{
    const std::vector<std::string> gantry = Gantry();
    const std::string tooFast = std::string(J6_EXAMPLE_DIR) + "/moves/too_fast.ini";
    const std::string timed = std::string(J6_EXAMPLE_DIR) + "/mode2.ini";
    // The two axes that cannot join stand between the two that can, so the tool has to carry on
    // past both. One has a velocity above the limit, the other is a Mode 2 file.
    const ChildProcessResult result =
        Coordinate({gantry[0], tooFast, timed, gantry[1]}, {"-o", Out().string()});
    // 1 and not 2: all files could be read and written, only two axes could not take part.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError,
              "j6_kurvex_batch: " + tooFast +
                  ": cannot join the coordinated move: velocity 5000 > 2000.00 (J6 - Limit); no "
                  "files written for it\n"
                  "j6_kurvex_batch: " +
                  timed +
                  ": cannot join the coordinated move: it names CalcMode 2; --coordinate takes "
                  "Mode 1 parameter files (CalcMode=1); no files written for it\n");
    std::vector<std::string> written;
    for (const auto &entry : fs::directory_iterator(Out()))
        written.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"x_axis.mode2.csv", "x_axis.mode2.ini",
                                                 "y_axis.mode2.csv", "y_axis.mode2.ini"}));
    // The others as they would be without the refused ones.
    const fs::path alone = dir.Path() / "alone";
    // A run with the two good axes alone must give the same files. If a refused axis still had a
    // say in the common time, their contents would differ.
    ASSERT_EQ(Coordinate(gantry, {"-o", alone.string()}).exitStatus, 0);
    for (const char *file : {"x_axis.mode2.ini", "y_axis.mode2.ini", "y_axis.mode2.csv"})
        EXPECT_EQ(ReadAll(Out(file)), ReadAll(alone / file)) << file;
}

// The files of every axis are planned against every parameter file before
// the first is written, as every batch plans its exports.
TEST_F(CoordinatedBatch, NeverWritesOverAParameterFile)
{
    // Every parameter file below gets this content, so each is a valid axis and one comparison at
    // the end shows whether any was overwritten.
    const std::string x = ReadAll(Gantry()[0]);
    const struct {
        const char *name;
        // Runs after a.ini, b.ini and the folder "out" are made and adds what the case needs:
        // another axis file or a link. The link's "../b.ini" is resolved from "out".
        std::function<void(const fs::path &)> prepare;
        std::vector<std::string> arguments;
        std::vector<std::string> problemLines;
        std::vector<std::string> unchanged;
    } cases[] = {
        {"an axis's parameter file named as another's Mode 2 file",
         [&x](const fs::path &d) { std::ofstream(d / "a.mode2.ini") << x; },
         {"a.ini", "a.mode2.ini"},
         {"a.ini: a.mode2.ini would overwrite the parameter file a.mode2.ini"},
         {"a.ini", "a.mode2.ini"}},
        {"an export through a link to a parameter file",
         [](const fs::path &d) { fs::create_symlink("../b.ini", d / "out" / "a.mode2.csv"); },
         {"-o", "out", "a.ini", "b.ini"},
         {"a.ini: out/a.mode2.csv would overwrite the parameter file b.ini"},
         {"a.ini", "b.ini"}},
        {"two axes of the same base name into one folder",
         [&x](const fs::path &d) {
             fs::create_directory(d / "sub");
             std::ofstream(d / "sub" / "a.ini") << x;
         },
         {"-o", "out", "a.ini", "sub/a.ini"},
         {"sub/a.ini: out/a.mode2.ini would overwrite the Mode 2 parameter file of a.ini"},
         {"a.ini", "sub/a.ini"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const fs::path &d = folder.Path();
        fs::create_directories(d / "out");
        folder.WriteFile("a.ini", x);
        folder.WriteFile("b.ini", x);
        c.prepare(d);
        std::vector<std::string> arguments = {"--coordinate"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ChildProcessResult result = Batch(arguments, InLocale("C"), d.string());
        // 2, unlike for an axis that cannot join: here a file could not be written where it was to
        // go.
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.standardError, ProblemOutput(c.problemLines));
        for (const std::string &file : c.unchanged)
            EXPECT_EQ(ReadAll(d / file), x) << file;
    }
}
