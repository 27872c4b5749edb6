// The program started as a process with a parameter file: it calculates,
// writes the export and ends with a status that tells scripts what happened.

#include "app/kurvex_app.h"
#include "engine/profile_calculator.h"
#include "export/csv_export.h"
#include "support/temp_dir.h"
#include "tables/main_table.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string standardError;
};

// Runs command (the program, then its arguments); one that does not end in
// time fails the test and is killed.
RunResult RunCommand(const QStringList &command, const QProcessEnvironment &environment)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(command.front(), command.mid(1));
    EXPECT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    return {program.exitCode(), program.readAllStandardError().toStdString()};
}

RunResult RunProgram(const QStringList &arguments, const QProcessEnvironment &environment)
{
    return RunCommand(QStringList{QStringLiteral(J6_KURVEX_PROGRAM)} + arguments, environment);
}

// Runs a bash script with the program as $0 and the arguments as $1, $2, ...:
// for what QProcess cannot pass, such as names that are not UTF-8.
RunResult RunScript(const char *script, const QStringList &arguments,
                    const QProcessEnvironment &environment)
{
    return RunCommand(QStringList{QStringLiteral("/bin/bash"), QStringLiteral("-c"),
                                  QString::fromLatin1(script), QStringLiteral(J6_KURVEX_PROGRAM)} +
                          arguments,
                      environment);
}

// No display: the program has to find its own way off screen.
QProcessEnvironment Headless()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

std::string ReadAll(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the export must hold: the same steps taken in this process.
std::string ExpectedExport(const std::string &parameterFile, char separator)
{
    ProfileCalculator calculator;
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
    calculator.ParamFile.path = parameterFile;
    const int mode = calculator.LoadParameterFile();
    CGXGridCore grid;
    ParamTable table(grid);
    MainTable main(calculator, table);
    if (mode == 1) {
        main.BuildMode1Table();
        main.RunMode1();
    } else if (mode == 2) {
        main.BuildMode2Table();
        main.RunMode2();
    }
    const QDate today = QDate::currentDate();
    return FormatCsvExport({grid, calculator.ProfileSeries, calculator.ErrorText, "1.2.0.2",
                            today.year(), today.month(), today.day(), separator});
}

// The two ways an unattended run without a display goes: without the window
// system (nothing asked that needs it), and through it ("-platform offscreen"
// loads the windows and keeps them off screen). Both must write the same
// export and say the same.
struct Start {
    const char *name;
    QStringList options; // before the files
};

std::vector<Start> BothStarts()
{
    return {
        {"without the window system", {}},
        {"through the window system", {QStringLiteral("-platform"), QStringLiteral("offscreen")}}};
}

struct UnattendedRun : ::testing::Test {
    QString File(const char *name, const char *content) const
    {
        return QString::fromStdString(dir.WriteFile(name, content));
    }
    QString Output() const { return QString::fromStdString((dir.Path() / "out.csv").string()); }
    std::string Written() const { return ReadAll(dir.Path() / "out.csv"); }

    TempDir dir;
};

struct ExportCase {
    const char *name;
    const char *parameters;
    int exitCode;
    const char *reason; // on standard error; empty: nothing is said
};

TEST_F(UnattendedRun, WritesTheExportAndEndsWithItsStatus)
{
    const ExportCase cases[] = {
        {"Mode 1",
         "[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\nAcceleration=40000\n"
         "Decceleration=40000\nAccJerk=1000000\nDecJerk=1000000\nREM=bench 1.5\n",
         0, ""},
        {"Mode 2", "[input]\r\nCalcMode=2\r\n[MODE2]\r\nPosTime=10646\r\n", 0, ""},
        {"refused Mode 1", "[input]\nCalcMode=1\n[MODE1]\nWay=0\n", 1,
         "calculation failed: distance <= 0"},
        {"refused Mode 2", "[input]\nCalcMode=2\n[MODE2]\nPeriodOfAcc=0.5\n", 1,
         "calculation failed: period of acceleration to low"},
        {"overflowing Mode 1", "[input]\nCalcMode=1\n[MODE1]\nWay=1e999\n", 1,
         "calculation failed: distance is not a finite number"},
        {"overflowing Mode 2", "[input]\nCalcMode=2\n[MODE2]\nPosTime=1e999\n", 1,
         "calculation failed: positioning time is not a finite number"},
        {"no mode", "[input]\nCalcMode=7\n", 1, "names no calculation mode"},
    };
    for (const Start &start : BothStarts()) {
        for (const ExportCase &c : cases) {
            SCOPED_TRACE(std::string(start.name) + ": " + c.name);
            const QString parameters = File("p.ini", c.parameters);
            std::filesystem::remove(dir.Path() / "out.csv");
            const RunResult result =
                RunProgram(start.options + QStringList{parameters, Output()}, Headless());
            EXPECT_EQ(result.exitCode, c.exitCode);
            EXPECT_NE(result.standardError.find(c.reason), std::string::npos)
                << result.standardError;
            EXPECT_EQ(Written(), ExpectedExport(parameters.toStdString(), '.'));
        }
    }
}

// Each problem is one line: names with a line break or a terminal escape
// come quoted, and the engine's messages of two lines are put on one.
TEST_F(UnattendedRun, ProblemsAreOneLineWithTheirNamesQuoted)
{
    const std::string folder = dir.Path().string();
    const QString noMode = File("a\nb.ini", "[input]\nCalcMode=7\n");
    const QString twoLines = File("p.ini", "[input]\nCalcMode=2\n[MODE2]\nPosTime=10000\n");
    const QString missing = QString::fromStdString(folder + "/m\x1B.ini");
    const QString unwritable = QString::fromStdString(folder + "/no\nfolder/out.csv");
    const struct {
        const char *name;
        QStringList arguments;
        int exitCode;
        std::string standardError;
    } cases[] = {
        {"no mode",
         {noMode, Output()},
         1,
         "'" + folder + "/a'$'\\n''b.ini' names no calculation mode (CalcMode 1 or 2)"},
        {"two-line message",
         {twoLines, Output()},
         1,
         "calculation failed: distance to long too reach with velocity Velocity must be "
         "greater than 20.00 units/s"},
        {"unreadable",
         {missing, Output()},
         2,
         "cannot read '" + folder + "/m'$'\\033''.ini': No such file or directory"},
        {"unwritable",
         {twoLines, unwritable},
         2,
         "cannot write '" + folder + "/no'$'\\n''folder/out.csv': No such file or directory"},
    };
    for (const Start &start : BothStarts()) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(start.name) + ": " + c.name);
            const RunResult result = RunProgram(start.options + c.arguments, Headless());
            EXPECT_EQ(result.exitCode, c.exitCode);
            EXPECT_EQ(result.standardError, "j6_kurvex: " + c.standardError + "\n");
        }
    }
}

TEST_F(UnattendedRun, GermanLocaleWritesDecimalCommas)
{
    // The table shows 2.500000 and reads it back: a comma there would read as 2.
    const QString parameters = File("p.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=2.5\nREM=a.b\n");
    QProcessEnvironment environment = Headless();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    for (const Start &start : BothStarts()) {
        SCOPED_TRACE(start.name);
        std::filesystem::remove(dir.Path() / "out.csv");
        EXPECT_EQ(
            RunProgram(start.options + QStringList{parameters, Output()}, environment).exitCode, 0);
        const std::string written = Written();
        EXPECT_EQ(written, ExpectedExport(parameters.toStdString(), ','));
        EXPECT_NE(written.find("distance;2,500000;units;"), std::string::npos);
        EXPECT_NE(written.find(";2,5000000000;\r\n"), std::string::npos); // the closing sample
        EXPECT_NE(written.find("remark;a,b;;"), std::string::npos);
    }
}

TEST_F(UnattendedRun, WritesNothingWhereItCannot)
{
    const QString parameters = File("p.ini", "[input]\nCalcMode=1\n");
    const RunResult noPath = RunProgram({parameters}, Headless());
    EXPECT_EQ(noPath.exitCode, 2);
    EXPECT_NE(noPath.standardError.find("no display"), std::string::npos);

    const QString missingFolder = QString::fromStdString((dir.Path() / "no" / "out.csv").string());
    const RunResult unwritable = RunProgram({parameters, missingFolder}, Headless());
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.standardError.find("cannot write"), std::string::npos);
}

const char *const kMode1File =
    "[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\nAcceleration=40000\n"
    "Decceleration=40000\nAccJerk=1000000\nDecJerk=1000000\n";

// The dynamic loader names every library it loads: the run without a display
// loads none of the window system's, the --chart run (which draws) does.
TEST_F(UnattendedRun, WithoutADisplayNeedsNoWindowSystem)
{
    QProcessEnvironment environment = Headless();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const QString parameters = File("p.ini", kMode1File);
    const RunResult plain = RunProgram({parameters, Output()}, environment);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.standardError.find("libQt6"), std::string::npos);
    EXPECT_EQ(Written(), ExpectedExport(parameters.toStdString(), '.'));
    const QString chart = QString::fromStdString((dir.Path() / "c.png").string());
    const RunResult drawing =
        RunProgram({QStringLiteral("--chart"), chart, parameters, Output()}, environment);
    EXPECT_EQ(drawing.exitCode, 0);
    EXPECT_NE(drawing.standardError.find("libQt6"), std::string::npos);
}

// A termination signal that comes while the file runs waits until it has run,
// as in the window: the export is whole, and the status 128 + the signal's
// number tells that the program was asked to end. The signal is sent before
// the program starts, held (blocked) across the exec, so that it surely comes
// during the run.
TEST_F(UnattendedRun, WithoutTheWindowSystemATerminationSignalWaitsForTheFile)
{
    const QString parameters = File("p.ini", kMode1File);
    for (const auto &[name, signal] : {std::pair{"TERM", SIGTERM}, std::pair{"INT", SIGINT}}) {
        SCOPED_TRACE(name);
        std::filesystem::remove(dir.Path() / "out.csv");
        const std::string script = std::string("exec env --block-signal=") + name +
                                   " bash -c 'kill -" + name +
                                   " $$; exec \"$0\" \"$@\"' \"$0\" \"$@\"";
        const RunResult result = RunScript(script.c_str(), {parameters, Output()}, Headless());
        EXPECT_EQ(result.exitCode, 128 + signal) << result.standardError;
        EXPECT_EQ(Written(), ExpectedExport(parameters.toStdString(), '.'));
    }
}

// A read that would take long (or, without its size limit, never end) is no
// reason to hold a termination signal: the read ends at once, and so does the
// run, with 128 + the signal's number. The signal comes once the program has
// the file open.
TEST_F(UnattendedRun, WithoutTheWindowSystemATerminationSignalEndsAReadAtOnce)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess program;
        program.setProcessEnvironment(Headless());
        program.start(QStringLiteral(J6_KURVEX_PROGRAM),
                      {QStringLiteral("/proc/self/pagemap"), Output()});
        ASSERT_TRUE(program.waitForStarted(10000));
        const std::filesystem::path process = "/proc/" + std::to_string(program.processId());
        const auto reading = [&] {
            std::error_code error;
            for (const auto &entry : std::filesystem::directory_iterator(process / "fd", error)) {
                if (std::filesystem::read_symlink(entry.path(), error) == process / "pagemap")
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor(reading, 20000));
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 128 + signal);
        EXPECT_EQ(program.readAllStandardError().toStdString(),
                  "j6_kurvex: cannot read /proc/self/pagemap: interrupted\n");
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.csv"));
    }
}

// The export piped to a reader that goes away after ten bytes: a failed
// write, status 2 with the reason, rather than an end by SIGPIPE (141).
TEST_F(UnattendedRun, AnExportToAPipeThatClosesIsAFailedWrite)
{
    const QString parameters = File("p.ini", kMode1File);
    for (const Start &start : BothStarts()) {
        SCOPED_TRACE(start.name);
        const RunResult result =
            RunScript("\"$0\" \"$@\" /dev/stdout | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}",
                      start.options + QStringList{parameters}, Headless());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.standardError, "j6_kurvex: cannot write /dev/stdout: Broken pipe\n");
    }
}

// The program file alone, without the windows' module beside it: the run
// without a display still works; a start that needs the windows says what is
// missing and ends with status 2.
TEST_F(UnattendedRun, TheProgramFileAloneRunsWithoutADisplayAndNamesTheMissingWindows)
{
    const std::filesystem::path alone = dir.Path() / "alone" / "j6_kurvex";
    std::filesystem::create_directory(dir.Path() / "alone");
    std::filesystem::copy_file(J6_KURVEX_PROGRAM, alone);
    const QString program = QString::fromStdString(alone.string());
    const QString parameters = File("p.ini", kMode1File);
    const RunResult plain = RunCommand({program, parameters, Output()}, Headless());
    EXPECT_EQ(plain.exitCode, 0) << plain.standardError;
    EXPECT_EQ(Written(), ExpectedExport(parameters.toStdString(), '.'));
    const RunResult windowed =
        RunCommand({program, QStringLiteral("--open"), parameters}, Headless());
    EXPECT_EQ(windowed.exitCode, 2);
    EXPECT_EQ(windowed.standardError.rfind(
                  "j6_kurvex: cannot load the window program: " + alone.parent_path().string() +
                      "/j6_kurvex_window.so: ",
                  0),
              0u)
        << windowed.standardError;
}

struct ChartRun : UnattendedRun {
    QString Chart(const char *name) const
    {
        return QString::fromStdString((dir.Path() / name).string());
    }
    RunResult Run(const QString &image, const char *parameters)
    {
        return RunProgram({QStringLiteral("--chart"), image, File("p.ini", parameters), Output()},
                          Headless());
    }
    // How many pixels of column x have the colour.
    static int CountInColumn(const QImage &image, int x, QRgb color)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += image.pixel(x, y) == color ? 1 : 0;
        return count;
    }
};

// The first diagram's states: acceleration (yellow) and speed (red) drawn
// three pixels wide on blue, the speed's top at y = 4 over the constant phase.
TEST_F(ChartRun, WritesThePngAt1200x700WithTheCurvesInTheirColours)
{
    const RunResult result = Run(Chart("chart.png"), kMode1File);
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(Written(), ExpectedExport((dir.Path() / "p.ini").string(), '.'));
    const QImage image(Chart("chart.png"), "PNG");
    ASSERT_EQ(image.size(), QSize(1200, 700));
    const QRgb red = qRgb(255, 0, 0), yellow = qRgb(255, 255, 0), blue = qRgb(0, 0, 255);
    EXPECT_EQ(image.pixel(600, 3), red);
    EXPECT_EQ(image.pixel(600, 4), red);
    EXPECT_EQ(image.pixel(600, 5), red);
    EXPECT_EQ(CountInColumn(image, 600, red), 3);
    EXPECT_EQ(CountInColumn(image, 600, yellow), 3); // along the zero line
    EXPECT_EQ(image.pixel(600, 2), blue);
}

// The curves' polylines in the SVG: stroke colour and width -> point count.
std::map<std::pair<QString, QString>, int> SvgPolylines(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<QXmlStreamAttributes> groups;
    std::map<std::pair<QString, QString>, int> polylines;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("g"))
            groups.push_back(xml.attributes());
        else if (xml.isEndElement() && xml.name() == QStringLiteral("g"))
            groups.pop_back();
        else if (xml.isStartElement() && xml.name() == QStringLiteral("polyline") &&
                 !groups.empty()) {
            const QString points = xml.attributes().value(QStringLiteral("points")).toString();
            polylines[{groups.back().value(QStringLiteral("stroke")).toString(),
                       groups.back().value(QStringLiteral("stroke-width")).toString()}] +=
                static_cast<int>(points.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return polylines;
}

TEST_F(ChartRun, WritesTheSvgWithTheCurvesAsPolylines)
{
    EXPECT_EQ(Run(Chart("chart.svg"), kMode1File).exitCode, 0);
    const auto polylines = SvgPolylines(Chart("chart.svg"));
    // 1052 samples and the start point; the axes: two lines and the arrow.
    using Key = std::pair<QString, QString>;
    EXPECT_EQ(polylines.at(Key(QStringLiteral("#ffff00"), QStringLiteral("3"))), 1053);
    EXPECT_EQ(polylines.at(Key(QStringLiteral("#ff0000"), QStringLiteral("3"))), 1053);
    EXPECT_EQ(polylines.at(Key(QStringLiteral("#ffffff"), QStringLiteral("1"))), 2 + 2 + 3);
    EXPECT_EQ(polylines.size(), 3u); // jerk and distance are hidden
}

struct ChartFailureCase {
    const char *name;
    const char *image; // inside the test's folder
    const char *parameters;
    int exitCode;
    const char *reason;
    bool written;
};

TEST_F(ChartRun, FailuresGiveTheirStatusAndReason)
{
    const ChartFailureCase cases[] = {
        {"refused calculation: the empty chart", "empty.png",
         "[input]\nCalcMode=1\n[MODE1]\nWay=0\n", 1, "calculation failed", true},
        {"missing folder", "no/chart.png", kMode1File, 2, "cannot write", false},
        {"unknown suffix", "chart.gif", kMode1File, 2, "neither .png nor .svg", false},
    };
    for (const ChartFailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult result = Run(Chart(c.image), c.parameters);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.standardError.find(c.reason), std::string::npos) << result.standardError;
        const QImage image(Chart(c.image), "PNG");
        EXPECT_EQ(!image.isNull(), c.written);
        if (image.isNull())
            continue;
        // Background, axes and arrow only.
        for (int x = 0; x < image.width(); x += 7) {
            for (int y = 0; y < image.height(); y += 7) {
                const QRgb pixel = image.pixel(x, y);
                ASSERT_TRUE(pixel == qRgb(0, 0, 255) || pixel == qRgb(255, 255, 255))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(image.pixel(4, 100), qRgb(255, 255, 255));
    }
    EXPECT_EQ(RunProgram({QStringLiteral("--chart"), Chart("c.png")}, Headless()).exitCode, 2);
}

struct UnreadableCase {
    const char *name;
    std::string path;
    const char *reason;
};

TEST_F(UnattendedRun, WithoutADisplayAFileThatCannotBeReadEndsTheRunWithItsReason)
{
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const UnreadableCase cases[] = {
        {"missing", (dir.Path() / "missing.ini").string(), "No such file or directory"},
        {"folder", dir.Path().string(), "Is a directory"},
        {"FIFO", fifo, "not a regular file"},
        {"device", "/dev/zero", "not a regular file"},
        {"endless", "/proc/self/pagemap",
         "larger than 16 MiB, far more than any parameter file holds"},
    };
    for (const UnreadableCase &c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunProgram({QString::fromStdString(c.path), Output()}, Headless());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.standardError,
                  "j6_kurvex: cannot read " + c.path + ": " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.csv"));
    }
    const RunResult substituted =
        RunScript("exec \"$0\" <(echo '[input]') \"$1\"", {Output()}, Headless());
    EXPECT_EQ(substituted.exitCode, 2);
    EXPECT_NE(substituted.standardError.find("cannot read /dev/fd/"), std::string::npos);
    EXPECT_NE(substituted.standardError.find(": not a regular file\n"), std::string::npos);
}

// Mode 000 keeps the file from an ordinary user; root may read it anyway, so
// run as root the program is started as "nobody".
TEST_F(UnattendedRun, AFileTheUserMayNotReadEndsTheRun)
{
    const std::string path = dir.WriteFile("secret.ini", "[input]\nCalcMode=1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    QStringList command{QStringLiteral(J6_KURVEX_PROGRAM), QString::fromStdString(path), Output()};
    if (::geteuid() == 0) {
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
        command = QStringList{QStringLiteral("/usr/bin/setpriv"), QStringLiteral("--reuid=65534"),
                              QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")} +
                  command;
        if (RunCommand(command.mid(0, 5) + QStringList{QStringLiteral("--version")}, Headless())
                .exitCode != 0)
            GTEST_SKIP() << "the program cannot be started as nobody here (setpriv, or the "
                            "build folder not open to other users)";
    }
    const RunResult result = RunCommand(command, Headless());
    EXPECT_EQ(result.exitCode, 2);
    // Qt's own complaint about the runtime folder, which is root's, stays out.
    EXPECT_EQ(result.standardError, "j6_kurvex: cannot read " + path + ": Permission denied\n");
}

TEST_F(UnattendedRun, NamesThatAreNotUtf8KeepTheirBytes)
{
    const std::string parameters =
        dir.WriteFile("p\xE4.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=200\n");
    const RunResult result = RunScript("exec \"$0\" \"$(printf '%s/p\\344.ini' \"$1\")\" "
                                       "\"$(printf '%s/exp\\344.csv' \"$1\")\"",
                                       {QString::fromStdString(dir.Path().string())}, Headless());
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(ReadAll(dir.Path() / "exp\xE4.csv"), ExpectedExport(parameters, '.'));
}

TEST_F(UnattendedRun, RefusesAnExportFileThatIsTheParameterFile)
{
    const char *const content = "[input]\nCalcMode=1\n";
    const std::string parameters = dir.WriteFile("a.ini", content);
    std::filesystem::create_symlink(parameters, dir.Path() / "link.csv");
    std::filesystem::create_hard_link(parameters, dir.Path() / "hard.csv");
    for (const std::string &exportPath :
         {parameters, (dir.Path() / "." / "a.ini").string(), (dir.Path() / "link.csv").string(),
          (dir.Path() / "hard.csv").string()}) {
        SCOPED_TRACE(exportPath);
        const RunResult result = RunProgram(
            {QString::fromStdString(parameters), QString::fromStdString(exportPath)}, Headless());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.standardError, "j6_kurvex: " + exportPath +
                                            " would overwrite the parameter file " + parameters +
                                            "; nothing run\n");
        EXPECT_EQ(ReadAll(parameters), content);
    }
}

// The chart image, the parameter file and the export must be three files,
// however they are named; otherwise nothing runs and nothing is written.
TEST_F(ChartRun, RefusesAChartImageThatNamesAnotherFileOfTheRun)
{
    namespace fs = std::filesystem;
    const fs::path &d = dir.Path();
    const std::string parameters = dir.WriteFile("p.ini", kMode1File);
    const std::string oldExport = dir.WriteFile("old.csv", "an earlier export");
    fs::create_symlink("p.ini", d / "c.svg");
    fs::create_hard_link(d / "p.ini", d / "hard.png");
    fs::create_hard_link(d / "old.csv", d / "old.png");
    fs::create_symlink("gone.csv", d / "dangling.png");
    const struct {
        const char *chart;
        const char *exportFile;
        std::string reason;
    } cases[] = {
        {"x.svg", "x.svg", "x.svg would overwrite the export file x.svg"},
        {"c.svg", "o.csv", "c.svg would overwrite the parameter file p.ini"},
        {"hard.png", "o.csv", "hard.png would overwrite the parameter file p.ini"},
        {"old.png", "old.csv", "old.png would overwrite the export file old.csv"},
        {"dangling.png", "gone.csv", "dangling.png would overwrite the export file gone.csv"},
    };
    const fs::path before = fs::current_path();
    fs::current_path(d);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chart);
        const RunResult result =
            RunProgram({QStringLiteral("--chart"), QString::fromLatin1(c.chart),
                        QStringLiteral("p.ini"), QString::fromLatin1(c.exportFile)},
                       Headless());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.standardError, "j6_kurvex: " + c.reason + "; nothing run\n");
        EXPECT_EQ(ReadAll(parameters), kMode1File);
        EXPECT_EQ(ReadAll(oldExport), "an earlier export");
        for (const char *created : {"x.svg", "o.csv", "gone.csv"})
            EXPECT_FALSE(fs::exists(d / created)) << created;
    }
    fs::current_path(before);
}

// Displays that are named but cannot be reached: an X11 display number no
// server listens on, a Wayland socket that does not exist, and both.
struct UnreachableDisplayCase {
    const char *display;
    const char *waylandDisplay;
    const char *reason;
};

const UnreachableDisplayCase kUnreachableDisplays[] = {
    {":59977", "", "cannot open display :59977"},
    {"", "j6-kurvex-test-no-wayland", "cannot open Wayland display j6-kurvex-test-no-wayland"},
    {":59977", "j6-kurvex-test-no-wayland",
     "cannot open Wayland display j6-kurvex-test-no-wayland or display :59977"},
};

QProcessEnvironment WithUnreachableDisplay(const UnreachableDisplayCase &c)
{
    QProcessEnvironment environment = Headless();
    if (*c.display)
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
    if (*c.waylandDisplay)
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"),
                           QString::fromLatin1(c.waylandDisplay));
    return environment;
}

TEST_F(ChartRun, AnUnreachableDisplayLeavesTheRunsThatNeedNoneAsTheyAre)
{
    const std::string parameters = File("p.ini", kMode1File).toStdString();
    for (const UnreachableDisplayCase &c : kUnreachableDisplays) {
        SCOPED_TRACE(c.reason);
        std::filesystem::remove(dir.Path() / "out.csv");
        const RunResult unattended =
            RunProgram({QString::fromStdString(parameters), Output()}, WithUnreachableDisplay(c));
        EXPECT_EQ(unattended.exitCode, 0);
        EXPECT_EQ(unattended.standardError, "");
        EXPECT_EQ(Written(), ExpectedExport(parameters, '.'));

        // Qt's own option asks for the plugin; the fallback still holds.
        std::filesystem::remove(dir.Path() / "out.csv");
        const RunResult forced = RunProgram({QStringLiteral("-platform"), QStringLiteral("xcb"),
                                             QString::fromStdString(parameters), Output()},
                                            WithUnreachableDisplay(c));
        EXPECT_EQ(forced.exitCode, 0);
        EXPECT_EQ(forced.standardError, "");
        EXPECT_EQ(Written(), ExpectedExport(parameters, '.'));

        std::filesystem::remove(dir.Path() / "chart.png");
        const RunResult charted = RunProgram({QStringLiteral("--chart"), Chart("chart.png"),
                                              QString::fromStdString(parameters), Output()},
                                             WithUnreachableDisplay(c));
        EXPECT_EQ(charted.exitCode, 0);
        EXPECT_EQ(charted.standardError, "");
        EXPECT_EQ(QImage(Chart("chart.png"), "PNG").size(), QSize(1200, 700));
    }
}

TEST(ProgramStart, AStartThatNeedsAnUnreachableDisplaySaysWhichAndEnds)
{
    TempDir dir;
    const QString parameters = QString::fromStdString(dir.WriteFile("p.ini", kMode1File));
    for (const UnreachableDisplayCase &c : kUnreachableDisplays) {
        SCOPED_TRACE(c.reason);
        const std::pair<QStringList, std::string> starts[] = {
            {{}, c.reason},
            {{QStringLiteral("--open"), parameters}, c.reason},
            {{QStringLiteral("-platform"), QStringLiteral("xcb")}, c.reason},
            {{QStringLiteral("--bogus")}, "unknown option --bogus (see j6_kurvex --help)"},
        };
        for (const auto &[arguments, reason] : starts) {
            SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
            const RunResult result = RunProgram(arguments, WithUnreachableDisplay(c));
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_EQ(result.standardError, "j6_kurvex: " + reason + "\n");
        }
    }
}

// Without a runtime folder Qt complains on every start; and it tells of the
// display it could not open. Neither reaches standard error unless asked for.
TEST(ProgramStart, QtsOwnMessagesStayOffStandardErrorUnlessAskedFor)
{
    TempDir dir;
    const QString parameters = QString::fromStdString(dir.WriteFile("p.ini", kMode1File));
    const QString exportFile = QString::fromStdString((dir.Path() / "out.csv").string());
    QProcessEnvironment environment = WithUnreachableDisplay(kUnreachableDisplays[0]);
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QStringList runs[] = {
        {parameters, exportFile},
        {QStringLiteral("--chart"), QString::fromStdString((dir.Path() / "c.svg").string()),
         parameters, exportFile},
        {QStringLiteral("--help")},
        {QStringLiteral("--version")},
    };
    for (const QStringList &arguments : runs) {
        SCOPED_TRACE(arguments.front().toStdString());
        const RunResult result = RunProgram(arguments, environment);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardError, "");
    }
    environment.insert(QStringLiteral("J6_KURVEX_QT_MESSAGES"), QStringLiteral("1"));
    const RunResult debugged = RunProgram(runs[0], environment);
    EXPECT_EQ(debugged.exitCode, 0);
    EXPECT_NE(debugged.standardError.find("could not connect to display :59977"), std::string::npos)
        << debugged.standardError;
}

TEST(ProgramStart, APlainStartWithoutADisplaySaysWhatToDo)
{
    const RunResult result = RunProgram({}, Headless());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.standardError,
              std::string("j6_kurvex: ") + CJ6_KurvexApp::NoDisplayError + "\n");
}

// Headless, with dir as the private runtime folder, where the automation
// socket goes.
QProcessEnvironment WithRuntimeFolder(const TempDir &dir)
{
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    QProcessEnvironment environment = Headless();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       QString::fromStdString(dir.Path().string()));
    return environment;
}

// The socket's name holds the process id: the script takes it before the
// program replaces the shell under the same id.
TEST(ProgramStart, ATakenAutomationSocketWithoutADisplayEndsWithString100)
{
    TempDir dir;
    const RunResult result = RunScript(
        "echo left > \"$XDG_RUNTIME_DIR/J6_Kurvex.Application.$$\" && exec \"$0\" -Embedding", {},
        WithRuntimeFolder(dir));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError,
              "j6_kurvex: " + CJ6_KurvexApp::ComponentServicesError.toStdString() + "\n");
}

// Starts the program with -Embedding (after the script's own steps, under
// the script's process id), waits for it to serve at socket, then ends it with
// signal: it ends with 128 + signal and removes the socket.
void ServeThenEnd(const char *script, const QProcessEnvironment &environment,
                  const std::function<std::filesystem::path(qint64 processId)> &socketOf,
                  int signal)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QString::fromLatin1(script),
                                                QStringLiteral(J6_KURVEX_PROGRAM)});
    ASSERT_TRUE(program.waitForStarted(10000));
    const std::filesystem::path socket = socketOf(program.processId());
    const auto served = [&] {
        QLocalSocket client;
        client.connectToServer(QString::fromStdString(socket.string()));
        return client.waitForConnected(1000);
    };
    EXPECT_TRUE(QTest::qWaitFor(served, 20000)) << program.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(program.processId()), signal);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 128 + signal);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    EXPECT_FALSE(std::filesystem::exists(socket));
}

std::filesystem::path SocketIn(const std::filesystem::path &folder, qint64 processId)
{
    return folder / ("J6_Kurvex.Application." + std::to_string(processId));
}

TEST(ProgramStart, TerminationSignalsLeaveNoSocketBehind)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        ServeThenEnd(
            "exec \"$0\" -Embedding", WithRuntimeFolder(dir),
            [&](qint64 processId) { return SocketIn(dir.Path(), processId); }, signal);
    }
}

// A socket under the program's name whose server was killed (bound, closed,
// never removed) no longer keeps a start with the same process id from serving.
TEST(ProgramStart, AnAutomationStartTakesOverTheSocketOfAKilledServer)
{
    TempDir dir;
    ServeThenEnd(
        "python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "
        "\"$XDG_RUNTIME_DIR/J6_Kurvex.Application.$$\" && exec \"$0\" -Embedding",
        WithRuntimeFolder(dir), [&](qint64 processId) { return SocketIn(dir.Path(), processId); },
        SIGTERM);
}

// A program killed with SIGKILL cannot remove its socket; the next start, under
// another process id, removes it.
TEST(ProgramStart, AnAutomationStartRemovesTheSocketOfAKilledProgram)
{
    TempDir dir;
    const QProcessEnvironment environment = WithRuntimeFolder(dir);
    QProcess killed;
    killed.setProcessEnvironment(environment);
    killed.start(QStringLiteral(J6_KURVEX_PROGRAM), {QStringLiteral("-Embedding")});
    ASSERT_TRUE(killed.waitForStarted(10000));
    const std::filesystem::path left = SocketIn(dir.Path(), killed.processId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(left); }, 20000));
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(10000));
    ASSERT_TRUE(std::filesystem::exists(left));
    ServeThenEnd(
        "exec \"$0\" -Embedding", environment,
        [&](qint64 processId) { return SocketIn(dir.Path(), processId); }, SIGTERM);
    EXPECT_FALSE(std::filesystem::exists(left));
}

// Neither a runtime folder nor a temporary folder that exists: the socket
// goes into the user's own folder in /tmp, never to "/J6_Kurvex.Application.<pid>".
TEST(ProgramStart, AnAutomationStartWithoutUsableFoldersServesInItsOwnFolderInTmp)
{
    QProcessEnvironment environment = Headless();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/nonexistent-j6-folder"));
    const std::filesystem::path own = "/tmp/j6_kurvex-" + std::to_string(::geteuid());
    ServeThenEnd(
        "exec \"$0\" -Embedding", environment,
        [&](qint64 processId) {
            EXPECT_FALSE(std::filesystem::exists(SocketIn("/", processId)));
            return SocketIn(own, processId);
        },
        SIGTERM);
}

// The display is named but does not answer: the automation object is served
// all the same, drawn off screen, as without a display.
TEST(ProgramStart, AnAutomationStartServesThoughTheDisplayCannotBeOpened)
{
    TempDir dir;
    QProcessEnvironment environment = WithRuntimeFolder(dir);
    environment.insert(QStringLiteral("DISPLAY"),
                       QString::fromLatin1(kUnreachableDisplays[0].display));
    ServeThenEnd(
        "exec \"$0\" -Embedding", environment,
        [&](qint64 processId) { return SocketIn(dir.Path(), processId); }, SIGTERM);
}

} // namespace
