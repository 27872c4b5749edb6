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

Json Parsed(const FileReport &report)
{
    const std::string line = FormatJsonLine(report);
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line per file";
    return Json::parse(line);
}

FileReport ReportOfRun(const std::string &file)
{
    ParameterFileRun run;
    run.Run(file);
    return {file, "out/x.csv", SummarizeRun(run), {}};
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every number of the record, with where it lies in the summary.
std::vector<std::pair<Json::json_pointer, double>> Numbers(const RunSummary &s)
{
    const DriveLimits &l = s.DriveLimits;
    std::vector<std::pair<Json::json_pointer, double>> numbers = {
        {"/times/acc"_json_pointer, s.AccTime},
        {"/times/const"_json_pointer, s.ConstTime},
        {"/times/dec"_json_pointer, s.DecTime},
        {"/times/total"_json_pointer, s.TotalTime},
        {"/peaks/velocity"_json_pointer, s.PeakVelocity},
        {"/peaks/acceleration"_json_pointer, s.PeakAcceleration},
        {"/peaks/deceleration"_json_pointer, s.PeakDecceleration},
        {"/sample_step"_json_pointer, s.SampleStep},
        {"/drive_limits/velocity_min"_json_pointer, l.VelocityMin},
        {"/drive_limits/velocity_max"_json_pointer, l.VelocityMax},
        {"/drive_limits/acceleration_min"_json_pointer, l.AccelerationMin},
        {"/drive_limits/acceleration_max"_json_pointer, l.AccelerationMax},
        {"/drive_limits/acc_jerk_min"_json_pointer, l.AccJerkMin},
        {"/drive_limits/acc_jerk_max"_json_pointer, l.AccJerkMax},
        {"/drive_limits/dec_jerk_min"_json_pointer, l.DecJerkMin},
        {"/drive_limits/dec_jerk_max"_json_pointer, l.DecJerkMax},
    };
    if (s.Mode2) {
        const Mode2Summary &m = *s.Mode2;
        numbers.insert(numbers.end(), {{"/mode2/acc_jerk"_json_pointer, m.AccJerk},
                                       {"/mode2/acceleration"_json_pointer, m.Acceleration},
                                       {"/mode2/dec_jerk"_json_pointer, m.DecJerk},
                                       {"/mode2/deceleration"_json_pointer, m.Decceleration},
                                       {"/mode2/velocity"_json_pointer, m.Velocity},
                                       {"/mode2/distance"_json_pointer, m.Distance}});
    }
    return numbers;
}

void ExpectNumbersReadBack(const RunSummary &summary, const Json &record)
{
    for (const auto &[pointer, value] : Numbers(summary)) {
        SCOPED_TRACE(pointer.to_string());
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
        const nlohmann::ordered_json inOrder =
            nlohmann::ordered_json::parse(FormatJsonLine(report));
        std::vector<std::string> keys;
        for (const auto &item : inOrder.items())
            keys.push_back(item.key());
        const std::vector<std::string> first = {"file",  "export",           "mode",     "ok",
                                                "error", "drive_limit_code", "io_error", "times"};
        EXPECT_TRUE(std::equal(first.begin(), first.end(), keys.begin()));
        EXPECT_EQ(record["file"], report.file);
        EXPECT_EQ(record["export"], "out/x.csv");
        EXPECT_EQ(record["mode"], c.mode);
        EXPECT_EQ(record["ok"], true);
        EXPECT_TRUE(record["error"].is_null());
        EXPECT_TRUE(record["drive_limit_code"].is_null());
        EXPECT_TRUE(record["io_error"].is_null());
        EXPECT_EQ(record["sample_count"], report.summary->SampleCount);
        EXPECT_GT(report.summary->SampleCount, 100);
        EXPECT_EQ(record.contains("mode2"), c.mode == 2);
        ExpectNumbersReadBack(*report.summary, record);
    }
}

TEST(FormatJsonLine, TellsWhyAFileHasNoProfile)
{
    TempDir dir;
    const struct {
        std::string content;
        Json mode;
        Json error;
        Json driveLimitCode;
    } cases[] = {
        {"[input]\nCalcMode=1\n[MODE1]\nAccJerk=1e9\n", 1,
         "acceleration jerk 1e+09 > 800000.00 (J6 - Limit)", -41},
        {"[input]\nCalcMode=1\n[MODE1]\nWay=0\n", 1, "distance <= 0", -1},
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
        EXPECT_EQ(record.contains("times"), !c.mode.is_null());
    }
}

TEST(FormatJsonLine, WritesTextsAsUtf8AndNumbersJsonCannotCarryAsNull)
{
    RunSummary summary;
    summary.Mode = 1;
    summary.ErrorText = "velocity > 2.00 units/s\xB2";
    summary.TotalTime = std::numeric_limits<double>::infinity();
    summary.PeakVelocity = std::numeric_limits<double>::quiet_NaN();
    const FileReport report{"bad\xFF.ini", std::nullopt, summary, "cannot write x: No space"};
    const Json record = Parsed(report);
    EXPECT_EQ(record["file"], "bad\uFFFD.ini");
    EXPECT_EQ(record["file_bytes"], "YmFk/y5pbmk=");
    EXPECT_EQ(record["error"], "velocity > 2.00 units/s\u00B2");
    EXPECT_EQ(record["io_error"], "cannot write x: No space");
    EXPECT_TRUE(record["export"].is_null());
    EXPECT_TRUE(record["times"]["total"].is_null());
    EXPECT_TRUE(record["peaks"]["velocity"].is_null());

    const FileReport unread{"missing.ini", std::nullopt, std::nullopt, "No such file or directory"};
    const Json unreadRecord = Parsed(unread);
    EXPECT_TRUE(unreadRecord["mode"].is_null());
    EXPECT_TRUE(unreadRecord["error"].is_null());
    EXPECT_FALSE(unreadRecord.contains("times"));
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
        EXPECT_EQ(record.value("file_bytes", Json()), c.fileBytes);
        EXPECT_EQ(record.value("export_bytes", Json()), c.exportBytes);
        if (c.fileBytes.is_null())
            EXPECT_EQ(record["file"], c.file);
        EXPECT_EQ(record["export"].is_null(), !c.exportPath);
    }
}

TEST(FormatJsonLine, NumbersReadBackToTheSameDoubles)
{
    std::mt19937_64 random(20261215);
    for (int round = 0; round < 2000; ++round) {
        RunSummary summary;
        summary.Mode = 2;
        summary.Mode2 = Mode2Summary{};
        // Random bit patterns cover every exponent; the others are typical values.
        for (double *value : {&summary.AccTime, &summary.TotalTime, &summary.PeakAcceleration,
                              &summary.DriveLimits.VelocityMin, &summary.Mode2->AccJerk}) {
            std::uint64_t bits = random();
            std::memcpy(value, &bits, sizeof bits);
            if (!std::isfinite(*value))
                *value = 0.1 * static_cast<double>(round);
        }
        summary.SampleStep = std::ldexp(static_cast<double>(random() % 1000 + 1), -13);
        summary.PeakVelocity = static_cast<double>(random()) / 3.0;
        SCOPED_TRACE(round);
        ExpectNumbersReadBack(summary, Parsed({"f.ini", "f.csv", summary, {}}));
        if (HasFailure())
            break;
    }
}

} // namespace
