#include "page_session.h"

#include "gridcore/grid_text.h"
#include "run/export_stamp.h"
#include "run/parameter_file_opening.h"
#include "text/cp1252.h"
#include "export/csv_export.h"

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
    calculated = false;
    if (mode == 1)
        mainTable.BuildMode1Table();
    else
        mainTable.BuildMode2Table();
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
    if (value.CellControl() == CGXStyle::Control::MaskEdit)
        shown.digitPlaces = static_cast<int>(value.mask.value_or(std::string()).size());
    shown.centred = value.horizontalAlignment == CGXStyle::HorizontalAlignment::Center;
    shown.colored = value.interior.has_value();
    shown.color = value.interior.value_or(0);
    return shown;
}

bool PageSession::TakesTyping(int row, const std::string &text) const
{
    return grid.TakesTyping(row, ValueColumn, Utf8ToCp1252(text));
}

PageStatus PageSession::CommitCell(int row, const std::string &text)
{
    const std::string codePageText = Utf8ToCp1252(text);
    if (!grid.IsEditable(row, ValueColumn))
        return {};
    const std::string refusal = grid.InputRefusal(row, ValueColumn, codePageText);
    if (!refusal.empty())
        return Alert(MainTable::ErrorStatusText(refusal));
    grid.StoreUserValue(row, ValueColumn, codePageText);
    return {};
}

PageStatus PageSession::Calculate()
{
    if (mode == 0)
        return {};
    calculator.CalcMode = 0;
    calculated = (mode == 1 ? mainTable.RunMode1() : mainTable.RunMode2()) != 0;
    if (calculated)
        return {};
    return Alert(MainTable::ErrorStatusText(calculator.ErrorText));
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

std::string PageSession::TableText() const { return Cp1252ToUtf8(FormatGridText(grid)); }

PageStatus PageSession::OpenParameterFile(const std::string &path, const std::string &shownName)
{
    const ParameterFileOpening opening =
        OpenParameterFileInto(calculator, path, Utf8ToCp1252(shownName));
    if (opening.mode == 0)
        return Alert(opening.message);
    SelectMode(opening.mode);
    return {false, Cp1252ToUtf8(opening.message)};
}
