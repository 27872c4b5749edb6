#include "page_session.h"

#include "chart/chart_colors.h"
#include "export/csv_export.h"
#include "gridcore/grid_text.h"
#include "run/export_stamp.h"
#include "run/parameter_file_run.h"
#include "run/status_text.h"
#include "text/cp1252.h"

#include <optional>

namespace {

PageStatus Alert(const std::string &codePageText) { return {true, Cp1252ToUtf8(codePageText)}; }

} // namespace

PageSession::PageSession()
{
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
}

void PageSession::SelectMode(int selected)
{
    if (selected != 1 && selected != 2)
        return;
    mode = selected;
    if (mode == 1)
        mainTable.BuildMode1Table();
    else
        mainTable.BuildMode2Table();
    chart.ResetStates();
}

PageRow PageSession::Row(int row) const
{
    const CGXStyle &value = grid.GetStyle(row, ValueColumn);
    PageRow shown;
    shown.label = Cp1252ToUtf8(grid.GetValueRowCol(row, 0));
    shown.value = Cp1252ToUtf8(value.Value());
    shown.unit = Cp1252ToUtf8(grid.GetValueRowCol(row, 2));
    shown.hidden = grid.IsRowHidden(row);
    shown.editable = grid.IsEditable(row, ValueColumn);
    shown.maxLength = grid.MaxInputLength(row, ValueColumn);
    shown.centred = value.horizontalAlignment == CGXStyle::HorizontalAlignment::Center;
    shown.colored = value.interior.has_value();
    if (shown.colored)
        shown.color = ColorHexText(*value.interior);
    return shown;
}

bool PageSession::AcceptsTyping(int row, const std::string &text) const
{
    return grid.AcceptsTyping(row, ValueColumn, Utf8ToCp1252(text));
}

PageStatus PageSession::TypingRefusal(int row, const std::string &text) const
{
    return Alert(WholeNumbersOnlyText(grid.GetValueRowCol(row, 0), Utf8ToCp1252(text)));
}

PageStatus PageSession::CommitCell(int row, const std::string &text)
{
    if (!grid.IsEditable(row, ValueColumn))
        return {};
    const std::string codePageText = Utf8ToCp1252(text);
    const std::string refusal = grid.InputRefusal(row, ValueColumn, codePageText);
    if (!refusal.empty())
        return Alert(ErrorStatusText(refusal));
    grid.StoreUserValue(row, ValueColumn, codePageText);
    return {};
}

PageStatus PageSession::Calculate()
{
    if (mode == 0)
        return {};
    calculator.CalcMode = 0;
    const int ok = mode == 1 ? mainTable.RunMode1() : mainTable.RunMode2();
    if (ok != 0) {
        chart.HandOverProfile(calculator.ProfileSeries, calculator.Remark);
        return {};
    }
    // The diagram must not go on showing the curves of an earlier run.
    chart.HandOverFailure(calculator.Remark);
    return Alert(ErrorStatusText(calculator.ErrorText));
}

std::string PageSession::FormatExport(int year, int month, int day, char decimalSeparator) const
{
    const std::string version = ProgramVersionText();
    return FormatCsvExport({grid, calculator.ProfileSeries, calculator.ErrorText, version, year,
                            month, day, decimalSeparator});
}

std::string PageSession::FormatParameterFile() const
{
    return mode == 0 ? std::string() : mainTable.FormatParameterFile(mode);
}

std::string PageSession::TableText() const { return Cp1252ToUtf8(ClipboardGridText(grid, {})); }

PageStatus PageSession::OpenParameterFile(const std::string &path, const std::string &shownName)
{
    const std::string name = Utf8ToCp1252(shownName);
    if (const std::optional<std::string> problem = ParameterFileProblem(path))
        return Alert(CannotReadText(name, *problem));
    calculator.ParamFile.path = path;
    const int loaded = calculator.LoadParameterFile();
    if (loaded != 1 && loaded != 2)
        return Alert(NoCalculationModeText(name));
    SelectMode(loaded);
    return {false, Cp1252ToUtf8(FileStatusText(FileStatus::ParameterFileOpened, name))};
}

PageStatus PageSession::ParameterFileSaved(const std::string &name)
{
    return {false,
            Cp1252ToUtf8(FileStatusText(FileStatus::ParameterFileSaved, Utf8ToCp1252(name)))};
}
