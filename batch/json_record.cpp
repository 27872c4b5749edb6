#include "batch/json_record.h"

#include "text/base64.h"
#include "text/utf8.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

template <class T> Json OrNull(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

void AddResults(Json &record, const RunSummary &summary)
{
    record["times"] = {{"acc", summary.AccTime},
                       {"const", summary.ConstTime},
                       {"dec", summary.DecTime},
                       {"total", summary.TotalTime}};
    record["peaks"] = {{"velocity", summary.PeakVelocity},
                       {"acceleration", summary.PeakAcceleration},
                       {"deceleration", summary.PeakDecceleration}};
    record["sample_step"] = summary.SampleStep;
    record["sample_count"] = summary.SampleCount;
    const DriveLimits &limits = summary.DriveLimits;
    record["drive_limits"] = {
        {"velocity_min", limits.VelocityMin},         {"velocity_max", limits.VelocityMax},
        {"acceleration_min", limits.AccelerationMin}, {"acceleration_max", limits.AccelerationMax},
        {"acc_jerk_min", limits.AccJerkMin},          {"acc_jerk_max", limits.AccJerkMax},
        {"dec_jerk_min", limits.DecJerkMin},          {"dec_jerk_max", limits.DecJerkMax}};
    if (const std::optional<Mode2Summary> &mode2 = summary.Mode2) {
        record["mode2"] = {{"acc_jerk", mode2->AccJerk},  {"acceleration", mode2->Acceleration},
                           {"dec_jerk", mode2->DecJerk},  {"deceleration", mode2->Decceleration},
                           {"velocity", mode2->Velocity}, {"distance", mode2->Distance}};
    }
}

// A path under key, where a name that is not UTF-8 comes out with U+FFFD in
// place of its odd bytes (see the dump below); the bytes themselves follow
// under key + "_bytes", in base64, so that the name still finds its file.
void AddName(Json &record, const std::string &key, const std::string &name)
{
    record[key] = name;
    if (!IsValidUtf8(name))
        record[key + "_bytes"] = Base64(name);
}

} // namespace

std::string FormatJsonLine(const FileReport &report)
{
    const RunSummary *summary = report.summary ? &*report.summary : nullptr;
    const bool hasMode = summary && summary->Mode != 0;
    const bool limitRefused = summary && summary->DriveLimitCode != 0;
    Json record;
    AddName(record, "file", report.file);
    if (report.exportPath)
        AddName(record, "export", *report.exportPath);
    else
        record["export"] = nullptr;
    record["mode"] = hasMode ? Json(summary->Mode) : Json(nullptr);
    record["ok"] = report.ExitStatus() == 0;
    record["error"] = OrNull(report.CalculationError());
    record["drive_limit_code"] = limitRefused ? Json(summary->DriveLimitCode) : Json(nullptr);
    record["io_error"] = report.ioError.empty() ? Json(nullptr) : Json(report.ioError);
    if (hasMode)
        AddResults(record, *summary);
    // Paths are bytes, not always UTF-8; the dump would throw on them.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}
