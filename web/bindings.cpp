// The page's few entry points into the core, with plain types: numbers,
// UTF-8 strings, records of them, and the files' bytes as Uint8Arrays.

#include "page_session.h"
#include "run/export_stamp.h"
#include "run/suggested_names.h"
#include "tables/main_table.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

using emscripten::val;

val Bytes(const std::string &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    // The view looks into the module's memory; the new array is a copy.
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), data));
}

val ExportCsv(const PageSession &session, int year, int month, int day,
              const std::string &separator)
{
    return Bytes(session.FormatExport(year, month, day, separator.empty() ? '.' : separator[0]));
}

val ParameterFileBytes(const PageSession &session) { return Bytes(session.FormatParameterFile()); }

val ModeTexts()
{
    val texts = val::array();
    for (const char *text : MainTable::ModeTexts)
        texts.call<void>("push", std::string(text));
    return texts;
}

// The separators the page offers: the point, and the comma many languages use.
val DecimalSeparatorChoices()
{
    val choices = val::array();
    choices.call<void>("push", std::string("."));
    choices.call<void>("push", std::string(","));
    return choices;
}

std::string Version() { return ProgramVersionText(); }

std::string DefaultParameterFile() { return DefaultParameterFileName; }

} // namespace

EMSCRIPTEN_BINDINGS(j6_kurvex)
{
    using namespace emscripten;
    value_object<PageRow>("PageRow")
        .field("label", &PageRow::label)
        .field("value", &PageRow::value)
        .field("unit", &PageRow::unit)
        .field("hidden", &PageRow::hidden)
        .field("editable", &PageRow::editable)
        .field("digitPlaces", &PageRow::digitPlaces)
        .field("centred", &PageRow::centred)
        .field("color", &PageRow::color)
        .field("colored", &PageRow::colored);
    value_object<PageStatus>("PageStatus")
        .field("alert", &PageStatus::alert)
        .field("text", &PageStatus::text);
    class_<PageSession>("PageSession")
        .constructor<>()
        .function("selectMode", &PageSession::SelectMode)
        .function("mode", &PageSession::Mode)
        .function("rowCount", &PageSession::RowCount)
        .function("row", &PageSession::Row)
        .function("takesTyping", &PageSession::TakesTyping)
        .function("commitCell", &PageSession::CommitCell)
        .function("calculate", &PageSession::Calculate)
        .function("calculated", &PageSession::Calculated)
        .function("exportCsv", &ExportCsv)
        .function("parameterFile", &ParameterFileBytes)
        .function("tableText", &PageSession::TableText)
        .function("openParameterFile", &PageSession::OpenParameterFile);
    function("modeTexts", &ModeTexts);
    function("version", &Version);
    function("decimalSeparatorChoices", &DecimalSeparatorChoices);
    function("suggestedExportName", &SuggestedExportName);
    function("suggestedChartName", &SuggestedChartName);
    function("defaultParameterFileName", &DefaultParameterFile);
}
