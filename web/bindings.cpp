// The page's few entry points into the core, with plain types: numbers,
// UTF-8 strings, records and arrays of them, and the files' bytes and the
// chart's pixels as typed arrays.

#include "page_session.h"

#include "chart/chart_colors.h"
#include "chart/pixel_chart_canvas.h"
#include "chart/svg_chart_canvas.h"
#include "run/export_stamp.h"
#include "run/status_text.h"
#include "run/suggested_names.h"
#include "tables/main_table.h"
#include "text/cp1252.h"
#include "text/decimal_separator.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using emscripten::val;

val Bytes(const std::string &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    // The view looks into the module's memory; the new array is a copy.
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), data));
}

template <typename Values> val Array(const Values &values)
{
    val array = val::array();
    for (const typename Values::value_type value : values)
        array.call<void>("push", val(value));
    return array;
}

// The page's measure of a text in the font it writes the chart's labels in.
ChartTextExtent Measured(const val &measure, const std::string &text)
{
    const val extent = measure(Cp1252ToUtf8(text));
    return {extent["width"].as<int>(), extent["height"].as<int>(), extent["descent"].as<int>()};
}

// The chart's pixels exactly as the window draws them, in the byte order of a
// canvas's image data; the labels are left to the page, which writes them in
// its font after putting the pixels (they are the last elements drawn).
class PageChartCanvas : public PixelChartCanvas
{
  public:
    PageChartCanvas(const PixelImage &image, val measure)
        : PixelChartCanvas(image, PixelFormat::Rgba8888), measure(std::move(measure))
    {
    }

    void DrawText(ChartPoint baselineLeft, const std::string &text, std::uint32_t color) override
    {
        val label = val::object();
        label.set("x", baselineLeft.x);
        label.set("y", baselineLeft.y);
        label.set("text", Cp1252ToUtf8(text));
        label.set("color", ColorHexText(color));
        texts.call<void>("push", label);
    }

    ChartTextExtent MeasureText(const std::string &text) const override
    {
        return Measured(measure, text);
    }

    val texts = val::array();

  private:
    val measure;
};

val DrawChart(PageSession &session, int width, int height, val measure)
{
    static std::vector<std::uint32_t> pixels;
    ProfileChart &chart = session.Chart();
    chart.ComputeLayout(width, height);
    // Every drawing fills the whole picture first: no need to clear it.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    PageChartCanvas canvas(PixelImage{pixels.data(), width, height, width}, std::move(measure));
    chart.Draw(canvas);
    val picture = val::object();
    const auto *bytes = reinterpret_cast<const unsigned char *>(pixels.data());
    // A view into the module's memory, valid until the module next allocates:
    // the page puts it into the canvas at once.
    picture.set("pixels", val(emscripten::typed_memory_view(pixels.size() * 4, bytes)));
    picture.set("texts", canvas.texts);
    return picture;
}

std::string ChartSvg(const PageSession &session, int width, int height,
                     const std::string &fontFamily, int fontPixelSize, val measure)
{
    SvgChartCanvas canvas(width, height, fontFamily, fontPixelSize,
                          [&measure](const std::string &text) { return Measured(measure, text); });
    session.Chart().DrawPicture(canvas, ComputeChartLayout(width, height));
    return canvas.Document();
}

// What the diagram's controls show of the chart.
val ChartState(const PageSession &session)
{
    const ProfileChart &chart = session.Chart();
    std::vector<std::string> names;
    std::vector<std::string> colors;
    std::vector<bool> visible;
    std::vector<bool> highlighted;
    for (int curve = 0; curve < CurveCount; ++curve) {
        names.push_back(Cp1252ToUtf8(chart.texts[static_cast<std::size_t>(curve) + 1]));
        colors.push_back(ColorHexText(chart.curveColor[static_cast<std::size_t>(curve)]));
        visible.push_back(chart.IsCurveVisible(curve));
        highlighted.push_back(chart.IsCurveHighlighted(curve));
    }
    val state = val::object();
    state.set("caption", Cp1252ToUtf8(chart.texts[0]));
    state.set("curveNames", Array(names));
    state.set("curveColors", Array(colors));
    state.set("visible", Array(visible));
    state.set("highlighted", Array(highlighted));
    state.set("timeName", Cp1252ToUtf8(chart.labels[0]));
    state.set("markers", chart.timeMarkers == 1);
    state.set("colorSet", chart.colorSet);
    state.set("colorSetChoice", ProfileChart::ColorSetChoiceText(chart.OtherColorSet()));
    state.set("totalTime", chart.TotalTimeText());
    return state;
}

// The readout under the pointer at x of the chart last drawn; null where
// there is none, so the fields keep what they show.
val Readout(const PageSession &session, int x)
{
    const std::optional<ChartReadout> readout = session.Chart().ReadoutAt(x);
    if (!readout)
        return val::null();
    val shown = val::object();
    shown.set("time", readout->time);
    shown.set("values", Array(readout->values));
    return shown;
}

void SetCurveVisible(PageSession &session, int curve, bool visible)
{
    session.Chart().SetCurveVisible(curve, visible);
}

void SetCurveHighlighted(PageSession &session, int curve, bool highlighted)
{
    session.Chart().SetCurveHighlighted(curve, highlighted);
}

void SetTimeMarkers(PageSession &session, bool shown) { session.Chart().SetTimeMarkers(shown); }

void UseOtherColorSet(PageSession &session)
{
    session.Chart().SetColorSet(session.Chart().OtherColorSet());
}

// The export's bytes, or null with the refusal to show instead.
val ExportCsv(const PageSession &session, int year, int month, int day,
              const std::string &separator)
{
    std::string refusal;
    const std::optional<std::string> bytes = session.FormatExport(
        year, month, day, DecimalSeparatorOf(separator).value_or('.'), refusal);
    val exported = val::object();
    exported.set("bytes", bytes ? Bytes(*bytes) : val::null());
    exported.set("refusal", refusal);
    return exported;
}

val ParameterFileBytes(const PageSession &session) { return Bytes(session.FormatParameterFile()); }

val ModeTexts()
{
    return Array(std::vector<std::string>{MainTable::ModeText(1), MainTable::ModeText(2)});
}

// The separator of the browser's language (UTF-8) when an export may hold it,
// else ".".
std::string DecimalSeparatorFor(const std::string &languageSeparator)
{
    return DecimalSeparatorOf(languageSeparator) ? languageSeparator : std::string(".");
}

std::string Version() { return ProgramVersionText(); }

std::string ExportName(int year, int month, int day, int hour, int minute)
{
    return SuggestedExportName(LocalMinute{year, month, day, hour, minute});
}

std::string ChartName(int year, int month, int day, int hour, int minute, const std::string &suffix)
{
    return SuggestedChartName(LocalMinute{year, month, day, hour, minute}, suffix);
}

std::string DefaultParameterFile() { return DefaultParameterFileName; }

std::string FileName(const PageSession &session) { return session.FileName(); }

// The question before a table that differs from its file is replaced:
// replacement 1 opening another file, 2 switching the mode.
std::string UnsavedChanges(const std::string &name, int replacement)
{
    return UnsavedChangesText(name, replacement == 1 ? TableReplacement::OpeningAnotherFile
                                                     : TableReplacement::SwitchingMode);
}

} // namespace

EMSCRIPTEN_BINDINGS(j6_kurvex)
{
    using namespace emscripten;
    value_object<PageRow>("PageRow")
        .field("label", &PageRow::label)
        .field("value", &PageRow::value)
        .field("shown", &PageRow::shown)
        .field("unit", &PageRow::unit)
        .field("hidden", &PageRow::hidden)
        .field("editable", &PageRow::editable)
        .field("maxLength", &PageRow::maxLength)
        .field("centred", &PageRow::centred)
        .field("colored", &PageRow::colored)
        .field("color", &PageRow::color);
    value_object<StatusMessage>("StatusMessage")
        .field("alert", &StatusMessage::alert)
        .field("text", &StatusMessage::text);
    value_object<OpenOutcome>("OpenOutcome")
        .field("opened", &OpenOutcome::opened)
        .field("status", &OpenOutcome::status);
    class_<PageSession>("PageSession")
        .constructor<>()
        .function("selectMode", &PageSession::SelectMode)
        .function("mode", &PageSession::Mode)
        .function("rowCount", &PageSession::RowCount)
        .function("row", &PageSession::Row)
        .function("acceptsTyping", &PageSession::AcceptsTyping)
        .function("typingRefusal", &PageSession::TypingRefusal)
        .function("commitCell", &PageSession::CommitCell)
        .function("setDecimalSeparator", &PageSession::SetDecimalSeparator)
        .function("calculate", &PageSession::Calculate)
        .function("hasResults", &PageSession::HasResults)
        .function("exportCsv", &ExportCsv)
        .function("parameterFile", &ParameterFileBytes)
        .function("parameterFileSaved", &PageSession::ParameterFileSaved)
        .function("tableDiffersFromFile", &PageSession::TableDiffersFromFile)
        .function("fileName", &FileName)
        .function("tableText", &PageSession::TableText)
        .function("openParameterFile", &PageSession::OpenParameterFile)
        .function("drawChart", &DrawChart)
        .function("chartSvg", &ChartSvg)
        .function("chartState", &ChartState)
        .function("readout", &Readout)
        .function("setCurveVisible", &SetCurveVisible)
        .function("setCurveHighlighted", &SetCurveHighlighted)
        .function("setTimeMarkers", &SetTimeMarkers)
        .function("useOtherColorSet", &UseOtherColorSet);
    function("modeTexts", &ModeTexts);
    function("version", &Version);
    function("decimalSeparatorFor", &DecimalSeparatorFor);
    function("suggestedExportName", &ExportName);
    function("suggestedChartName", &ChartName);
    function("defaultParameterFileName", &DefaultParameterFile);
    function("unsavedChangesText", &UnsavedChanges);
}
