/*
 * Checks the JSON line that FormatJsonLine writes for one parameter file. A FileReport comes
 * either from a real run of a small file or is filled in by hand for values a run would hardly
 * give; the line is then parsed back and compared with the report. Numbers are compared bit by
 * bit, so a record has to carry enough digits to restore each double. Much of the rest is about
 * absence: which keys stay in the record as null, and which appear just when there is something to
 * say.
 */
#include "batch/json_record.h"

#include "run/parameter_file_run.h"
#include "support/temp_dir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

namespace {

using Json = nlohmann::json;

// Checks the line format on the way, so each test that parses a record also proves that a line
// break inside a name or text was escaped. Json::parse throws on malformed text, which fails the
// calling test.
Json Parsed(const FileReport &report)
{
    const std::string line = FormatJsonLine(report);
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line per file";
    return Json::parse(line);
}

// A refused run is reported like a successful one, so the outcome has to be read from the summary.
// The export path is mere text added after the run; no file is needed there. The empty last field
// means no I/O error.
FileReport ReportOfRun(const std::string &file)
{
    ParameterFileRun run;
    run.Run(file);
    return {file, "out/x.csv", SummarizeRun(run), {}};
}

// Stricter than ==, which takes 0.0 and -0.0 as equal; a lost sign of zero shows up here.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every number of the record, with where it lies in the summary's figures.
std::vector<std::pair<Json::json_pointer, double>> Numbers(const RunSummary &s)
{
    const ResultFigures &f = s.Figures;
    std::vector<std::pair<Json::json_pointer, double>> numbers;
    // Pairs each JSON key with its group. The groups are held by pointer to the optional, so one
    // loop can skip those that the run did not fill.
    const std::pair<const char *, const std::optional<FigureGroup> *> groups[] = {
        {"inputs", &f.inputs},
        {"times", &f.times},
        {"peaks", &f.peaks},
        {"mode2", &f.mode2},
        {"drive_limits", &f.driveLimits}};
    for (const auto &[name, group] : groups) {
        if (!*group)
            continue;
        for (const NamedNumber &number : **group)
            numbers.emplace_back(Json::json_pointer("/" + std::string(name) + "/" + number.name),
                                 number.value);
    }
    // The step stands at the top level of the record, outside the groups. The sample count is left
    // out of this list, being a whole number that the tests check on its own.
    if (f.sampleStep)
        numbers.emplace_back("/sample_step"_json_pointer, *f.sampleStep);
    return numbers;
}

// Walks from the summary to the record, so a missing number is found but an extra one in the
// record is not. Use it for finite values: infinities and NaN are written as null and would fail
// the is_number check.
void ExpectNumbersReadBack(const RunSummary &summary, const Json &record)
{
    for (const auto &[pointer, value] : Numbers(summary)) {
        SCOPED_TRACE(pointer.to_string());
        // A failure here leaves this helper, not the calling test, which goes on with its next
        // check.
        ASSERT_TRUE(record.at(pointer).is_number());
        EXPECT_TRUE(SameBits(record.at(pointer).get<double>(), value))
            << record.at(pointer) << " vs " << value;
        // The text itself reads back through the C library too.
        EXPECT_TRUE(SameBits(std::strtod(record.at(pointer).dump().c_str(), nullptr), value));
    }
}

TEST(FormatJsonLine, CarriesTheRunOfEachModeInOrder)
{
    TempDir dir;
    const struct {
        std::string content;
        int mode;
    } cases[] = {
        {"[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\nAcceleration=40000\n"
         "Decceleration=40000\nAccJerk=1000000\nDecJerk=1000000\n",
         1},
        {"[input]\nCalcMode=2\n[MODE2]\nPosTime=10646\nMaxVel=20\nMaxAcc=4000\nDistance=200\n", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        const FileReport report = ReportOfRun(dir.WriteFile("m.ini", c.content));
        const Json record = Parsed(report);
        // Json keeps its keys sorted by name, so the written order can be seen only through
        // ordered_json.
        const nlohmann::ordered_json inOrder =
            nlohmann::ordered_json::parse(FormatJsonLine(report));
        std::vector<std::string> keys;
        for (const auto &item : inOrder.items())
            keys.push_back(item.key());
        const std::vector<std::string> order = {
            "file",        "export",           "mode",        "ok",     "error", "drive_limit_code",
            "io_error",    "profile_exported", "inputs",      "remark", "times", "peaks",
            "sample_step", "sample_count",     "drive_limits"};
        EXPECT_TRUE(std::equal(order.begin(), order.end(), keys.begin()));
        // Mode 1 gives the 15 keys above and mode 2 gives 16. As the first 15 must match the list,
        // "mode2" can only come last.
        EXPECT_EQ(keys.size(), order.size() + (c.mode == 2 ? 1 : 0));
        EXPECT_EQ(record["file"], report.file);
        EXPECT_EQ(record["export"], "out/x.csv");
        EXPECT_EQ(record["mode"], c.mode);
        EXPECT_EQ(record["ok"], true);
        EXPECT_TRUE(record["error"].is_null());
        EXPECT_TRUE(record["drive_limit_code"].is_null());
        EXPECT_TRUE(record["io_error"].is_null());
        EXPECT_EQ(record["profile_exported"], true);
        EXPECT_EQ(record["sample_count"], *report.summary->Figures.sampleCount);
        // Guards the profile_exported check above: a profile of 100 samples or fewer would be
        // exported as the error case and make that flag false.
        EXPECT_GT(*report.summary->Figures.sampleCount, 100);
        EXPECT_EQ(record.contains("mode2"), c.mode == 2);
        // A file without a remark gives an empty text; null is kept for a file that could not be
        // read.
        EXPECT_EQ(record["remark"], "");
        ExpectNumbersReadBack(*report.summary, record);
    }
}

TEST(FormatJsonLine, TellsWhyAFileHasNoProfile)
{
    TempDir dir;
    // The drive-limit code is a number when that check refuses the run, and null for other
    // refusals. In the third case a way of 1e308 at velocity 0.5 takes about 2e308, above the
    // largest double of about 1.8e308, so the time becomes infinite.
    const struct {
        std::string content;
        // Held as Json so that one comparison serves both a value and an expected null.
        Json mode;
        Json error;
        Json driveLimitCode;
    } cases[] = {
        {"[input]\nCalcMode=1\n[MODE1]\nAccJerk=1e9\n", 1,
         "acceleration jerk 1e+09 > 800000.00 (J6 - Limit)", -41},
        {"[input]\nCalcMode=1\n[MODE1]\nWay=0\n", 1, "distance <= 0", -1},
        // Refused after the drive-limit check: a move time beyond the doubles.
        {"[input]\nCalcMode=1\n[MODE1]\nWay=1e308\nVelocity=0.5\n", 1,
         "total time is not a finite number", nullptr},
        {"[input]\nCalcMode=2\n[MODE2]\nPeriodOfAcc=0.5\n", 2, "period of acceleration to low",
         nullptr},
        {"[input]\nCalcMode=3\n", nullptr, "names no calculation mode (CalcMode 1 or 2)", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        const FileReport report = ReportOfRun(dir.WriteFile("m.ini", c.content));
        const Json record = Parsed(report);
        EXPECT_EQ(record["mode"], c.mode);
        EXPECT_EQ(record["ok"], false);
        EXPECT_EQ(record["error"], c.error);
        EXPECT_EQ(record["drive_limit_code"], c.driveLimitCode);
        EXPECT_EQ(record["export"], "out/x.csv");
        // The export holds the error; the results the run has not are null, not 0.
        EXPECT_EQ(record["profile_exported"], false);
        for (const char *name : {"times", "peaks", "sample_step", "sample_count"}) {
            // The record is const, and reading a missing key with [] is then undefined, so the
            // key's presence has to be settled first.
            ASSERT_TRUE(record.contains(name)) << name;
            EXPECT_TRUE(record[name].is_null()) << name;
        }
        // A refused file still shows its inputs as long as it names a mode; CalcMode=3 leaves no
        // table to take them from.
        EXPECT_EQ(record["inputs"].is_null(), c.mode.is_null());
        EXPECT_EQ(record.contains("mode2"), c.mode == 2);
    }
}

// A calculated profile of 100 samples or fewer is written as the error case:
// the run is ok, the export holds no profile.
TEST(FormatJsonLine, FlagsAnExportThatHoldsTheErrorCaseForAShortProfile)
{
    TempDir dir;
    // 0.01 units in a few ms: about 40 samples of 0.125 ms.
    const FileReport report = ReportOfRun(
        dir.WriteFile("short.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=0.01\nVelocity=1000\n"
                                   "Acceleration=40000\nDecceleration=40000\nAccJerk=1000000\n"
                                   "DecJerk=1000000\n"));
    ASSERT_TRUE(report.summary->Calculated);
    // Keeps the case meaningful: with more than 100 samples the export would hold the profile and
    // the checks below would no longer concern a short one.
    ASSERT_LE(*report.summary->Figures.sampleCount, 100);
    const Json record = Parsed(report);
    EXPECT_EQ(record["ok"], true);
    EXPECT_EQ(record["profile_exported"], false);
    // Unlike a refused run, a short one keeps its results in the record; only the exported profile
    // is missing.
    EXPECT_TRUE(record["times"].is_object());
    EXPECT_FALSE(record["sample_count"].is_null());
}

// The inputs are what the table holds after the file's rules: "2,5" reads
// as 2, and whole-number rows lose their fraction.
TEST(FormatJsonLine, CarriesTheInputsAsTheTableHoldsThemAndTheRemark)
{
    TempDir dir;
    const FileReport report = ReportOfRun(
        dir.WriteFile("rules.ini", "[input]\nCalcMode=1\n[MODE1]\nWay=2,5\nVelocity=100\n"
                                   "Acceleration=4000.9\nREM=caf\xE9 run\n"));
    const Json record = Parsed(report);
    EXPECT_EQ(record["inputs"]["distance"], 2.0);
    EXPECT_EQ(record["inputs"]["velocity"], 100.0);
    // The fraction of 4000.9 is cut off, not rounded, which would give 4001.
    EXPECT_EQ(record["inputs"]["acceleration"], 4000.0);
    // The file sets neither this row nor units_per_revolution, so both values come from the
    // table's defaults.
    EXPECT_EQ(record["inputs"]["deceleration"], 400.0);
    EXPECT_EQ(record["inputs"]["units_per_revolution"], 1.0);
    // The remark's byte E9 is read as Latin-1 and written as the UTF-8 form of the same character.
    EXPECT_EQ(record["remark"], "caf\u00E9 run");
}

TEST(FormatJsonLine, WritesTextsAsUtf8AndNumbersJsonCannotCarryAsNull)
{
    RunSummary summary;
    summary.Mode = 1;
    // Texts from a run are taken as Latin-1, so the byte B2 becomes a superscript two. The file
    // name below is treated differently: its stray byte FF turns into U+FFFD, and the original
    // bytes go into "file_bytes".
    summary.ErrorText = "velocity > 2.00 units/s\xB2";
    summary.Figures.mode = 1;
    summary.Figures.times = FigureGroup{{"total", std::numeric_limits<double>::infinity()}};
    summary.Figures.peaks = FigureGroup{{"velocity", std::numeric_limits<double>::quiet_NaN()}};
    const FileReport report{"bad\xFF.ini", std::nullopt, summary, "cannot write x: No space"};
    const Json record = Parsed(report);
    EXPECT_EQ(record["file"], "bad\uFFFD.ini");
    EXPECT_EQ(record["file_bytes"], "YmFk/y5pbmk=");
    EXPECT_EQ(record["error"], "velocity > 2.00 units/s\u00B2");
    EXPECT_EQ(record["io_error"], "cannot write x: No space");
    EXPECT_TRUE(record["export"].is_null());
    // Null is a third answer beside true and false: this report has no export path and carries an
    // I/O error, so there is no export to describe.
    EXPECT_TRUE(record["profile_exported"].is_null());
    EXPECT_TRUE(record["times"]["total"].is_null());
    EXPECT_TRUE(record["peaks"]["velocity"].is_null());

    // Without a summary the run's fields are null but still present, as at() would throw on a
    // missing key. The reason for the failure is an I/O error, so "error", which is for refused
    // runs, stays null.
    const FileReport unread{"missing.ini", std::nullopt, std::nullopt, "No such file or directory"};
    const Json unreadRecord = Parsed(unread);
    EXPECT_TRUE(unreadRecord["mode"].is_null());
    EXPECT_TRUE(unreadRecord["error"].is_null());
    for (const char *name : {"inputs", "remark", "times", "sample_count", "drive_limits"})
        EXPECT_TRUE(unreadRecord.at(name).is_null()) << name;
}

// A name that is not UTF-8 reads with U+FFFD in "file" and "export"; its bytes
// come beside it in base64, and only then.
TEST(FormatJsonLine, GivesTheBytesOfNamesThatAreNotUtf8BesideThem)
{
    const struct {
        const char *name;
        std::string file;
        std::optional<std::string> exportPath;
        Json fileBytes;   // null: no "file_bytes"
        Json exportBytes; // null: no "export_bytes"
    } cases[] = {
        {"UTF-8 names", "caf\xC3\xA9.ini", "out/caf\xC3\xA9.csv", nullptr, nullptr},
        {"a line break is text", "a\nb.ini", "a\nb.csv", nullptr, nullptr},
        {"Latin-1 name", "p\xE4.ini", "out/p\xE4.csv", "cOQuaW5p", "b3V0L3DkLmNzdg=="},
        {"not exported", "p\xE4.ini", std::nullopt, "cOQuaW5p", nullptr},
        {"only the export", "p.ini", "\xFF/p.csv", nullptr, "/y9wLmNzdg=="},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Json record = Parsed({c.file, c.exportPath, std::nullopt, {}});
        // value() gives the null default for a missing key, so one comparison covers names with
        // and without extra bytes. File and export are judged separately: p.ini needs none even
        // when its export path does.
        EXPECT_EQ(record.value("file_bytes", Json()), c.fileBytes);
        EXPECT_EQ(record.value("export_bytes", Json()), c.exportBytes);
        // A valid name must come back unchanged, line break included; an invalid one cannot, since
        // U+FFFD has replaced its bytes.
        if (c.fileBytes.is_null()) {
            EXPECT_EQ(record["file"], c.file);
        }
        EXPECT_EQ(record["export"].is_null(), !c.exportPath);
    }
}

TEST(FormatJsonLine, NumbersReadBackToTheSameDoubles)
{
    // The fixed seed gives the same numbers in each run, so a failing round can be repeated.
    std::mt19937_64 random(20261215);
    // Random bit patterns cover every exponent; the others are typical values.
    const auto randomNumber = [&random](int round) {
        double value;
        std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof bits);
        // A pattern with all exponent bits set is an infinity or NaN, about one in 2048. It would
        // be written as null, so a plain multiple of 0.1 takes its place.
        return std::isfinite(value) ? value : 0.1 * static_cast<double>(round);
    };
    for (int round = 0; round < 2000; ++round) {
        RunSummary summary;
        summary.Mode = 2;
        ResultFigures &f = summary.Figures;
        f.mode = 2;
        f.inputs = FigureGroup{{"distance", randomNumber(round)}};
        f.times = FigureGroup{{"acc", randomNumber(round)}, {"total", randomNumber(round)}};
        // Dividing by 3 usually leaves a value that needs the full precision of a double, at most
        // about 6.1e18.
        f.peaks = FigureGroup{{"velocity", static_cast<double>(random()) / 3.0},
                              {"acceleration", randomNumber(round)}};
        f.driveLimits = FigureGroup{{"velocity_min", randomNumber(round)}};
        f.mode2 = FigureGroup{{"acc_jerk", randomNumber(round)}};
        // A whole number from 1 to 1000 divided by 8192, which a double holds exactly; the
        // smallest is 0.0001220703125.
        f.sampleStep = std::ldexp(static_cast<double>(random() % 1000 + 1), -13);
        SCOPED_TRACE(round);
        ExpectNumbersReadBack(summary, Parsed({"f.ini", "f.csv", summary, {}}));
        // Stops at the first bad round, whose number the trace shows, instead of repeating the
        // failure up to 2000 times.
        if (HasFailure())
            break;
    }
}

} // namespace
