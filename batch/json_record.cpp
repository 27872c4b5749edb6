#include "batch/json_record.h"

#include "text/base64.h"
#include "text/utf8.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

template <class T> Json OrNull(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// Builds the JSON of what the core writes, group by group, into a record.
class JsonResultWriter final : public ResultWriter
{
  public:
    explicit JsonResultWriter(Json &record) : open{&record} {}

    void Number(const char *name, std::optional<double> value) override
    {
        Add(name, OrNull(value));
    }
    void Integer(const char *name, std::optional<int> value) override { Add(name, OrNull(value)); }
    void Text(const char *name, const std::optional<std::string> &utf8) override
    {
        Add(name, OrNull(utf8));
    }
    void Null(const char *name) override { Add(name, nullptr); }
    void BeginGroup(const char *name) override { open.push_back(&Add(name, Json::object())); }
    void EndGroup() override { open.pop_back(); }
    void BeginList(const char *name) override { open.push_back(&Add(name, Json::array())); }
    void EndList() override { open.pop_back(); }

  private:
    // The value under name in the innermost open group, or the next item of
    // the innermost open list.
    Json &Add(const char *name, Json value)
    {
        Json &container = *open.back();
        if (!name) {
            container.push_back(std::move(value));
            return container.back();
        }
        return container[name] = std::move(value);
    }

    std::vector<Json *> open;
};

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

namespace {

void AddPath(Json &record, const std::string &key, const std::optional<std::string> &path)
{
    if (path)
        AddName(record, key, *path);
    else
        record[key] = nullptr;
}

// mode, ok, error, drive_limit_code, io_error and profile_exported.
void AddOutcome(Json &record, const FileReport &report, bool ok,
                const std::optional<std::string> &error)
{
    const RunSummary *summary = report.summary ? &*report.summary : nullptr;
    const bool hasMode = summary && summary->Mode != 0;
    const bool limitRefused = summary && summary->DriveLimitCode != 0;
    record["mode"] = hasMode ? Json(summary->Mode) : Json(nullptr);
    record["ok"] = ok;
    record["error"] = OrNull(error);
    record["drive_limit_code"] = limitRefused ? Json(summary->DriveLimitCode) : Json(nullptr);
    record["io_error"] = report.ioError.empty() ? Json(nullptr) : Json(report.ioError);
    record["profile_exported"] =
        report.exportPath ? Json(summary && summary->ExportHoldsProfile) : Json(nullptr);
}

void AddFigures(Json &record, const FileReport &report)
{
    // Without a mode every figure is null.
    const bool hasMode = report.summary && report.summary->Mode != 0;
    JsonResultWriter figures(record);
    (hasMode ? report.summary->Figures : ResultFigures{}).Write(figures);
}

std::string Line(const Json &record)
{
    // Paths are bytes, not always UTF-8; the dump would throw on them.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

template <class T> Json OrNullNumber(const std::optional<T> &value)
{
    return value && std::isfinite(*value) ? Json(*value) : Json(nullptr);
}

} // namespace

std::string FormatJsonLine(const FileReport &report)
{
    Json record;
    AddName(record, "file", report.file);
    AddPath(record, "export", report.exportPath);
    AddOutcome(record, report, report.ExitStatus() == 0, report.CalculationError());
    AddFigures(record, report);
    return Line(record);
}

std::string FormatJsonLine(const CoordinatedReport &report)
{
    const FileReport &file = report.file;
    Json record;
    AddName(record, "file", file.file);
    AddPath(record, "export", file.exportPath);
    AddPath(record, "parameter_file", report.parameterFilePath);
    const std::optional<std::string> error =
        report.refusal.empty() ? std::nullopt : std::optional<std::string>(report.refusal);
    AddOutcome(record, file, report.ExitStatus() == 0, error);
    record["coordination"] = {{"time", OrNullNumber(report.time)},
                              {"leading", report.leading},
                              {"raised_the_time", report.raisedTheTime},
                              {"joined", report.joined},
                              {"path_deviation", OrNullNumber(report.pathDeviation)}};
    AddFigures(record, file);
    return Line(record);
}
