#include "batch/json_record.h"

#include "text/base64.h"
#include "text/utf8.h"

#include <nlohmann/json.hpp>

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
    record["profile_exported"] =
        report.exportPath ? Json(summary && summary->ExportHoldsProfile) : Json(nullptr);
    // Without a mode every figure is null.
    JsonResultWriter figures(record);
    (hasMode ? summary->Figures : ResultFigures{}).Write(figures);
    // Paths are bytes, not always UTF-8; the dump would throw on them.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}
