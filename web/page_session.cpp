/*
 * Lets the page drive one table session and the chart beside it: input goes to the session, the
 * grid's texts come back from code page 1252 as UTF-8, and the chart is brought into line
 * afterwards. A new mode, an opened file or discarded results end in ClearChart, while Calculate
 * hands the chart either a profile or a failure. The session must change first, because the chart
 * takes its remark from the session's state at that moment.
 */
#include "page_session.h"

#include "chart/chart_colors.h"
#include "gridcore/grid_text.h"
#include "run/export_stamp.h"
#include "run/status_text.h"
#include "tables/cell_numbers.h"
#include "text/cp1252.h"
#include "text/decimal_separator.h"

namespace {

StatusMessage Alert(const std::string &text) { return {true, text}; }

} // namespace

PageSession::PageSession()
{
    // The handler captures this, so the session must stay in the object it was built in; the
    // deleted copy operations see to that.
    session.SetDiscardedHandler([this] { ClearChart(); });
}

void PageSession::SelectMode(int selected)
{
    session.SelectMode(selected);
    chart.ResetStates();
    ClearChart();
}

// An empty chart is handed over as a failure that carries the session's current remark.
void PageSession::ClearChart() { chart.HandOverFailure(session.Remark()); }

PageRow PageSession::Row(int row) const
{
    const CGXGridCore &grid = session.Grid();
    const CGXStyle &value = grid.GetStyle(row, ValueColumn);
    PageRow shown;
    shown.label = Cp1252ToUtf8(grid.GetValueRowCol(row, 0));
    shown.value = Cp1252ToUtf8(value.Value());
    shown.shown = Cp1252ToUtf8(ShownCellText(value.Value()));
    shown.unit = Cp1252ToUtf8(grid.GetValueRowCol(row, 2));
    shown.hidden = grid.IsRowHidden(row);
    shown.editable = grid.IsEditable(row, ValueColumn);
    shown.maxLength = grid.MaxInputLength(row, ValueColumn);
    shown.centred = value.horizontalAlignment == CGXStyle::HorizontalAlignment::Center;
    shown.colored = value.interior.has_value();
    // Without an interior colour the optional is empty and must not be dereferenced; color then
    // stays an empty string.
    if (shown.colored)
        shown.color = ColorHexText(*value.interior);
    return shown;
}

bool PageSession::AcceptsTyping(int row, const std::string &text) const
{
    return session.JudgeTyping(row, ValueColumn, text).accepted;
}

StatusMessage PageSession::TypingRefusal(int row, const std::string &text) const
{
    return Alert(session.JudgeTyping(row, ValueColumn, text).refusal);
}

StatusMessage PageSession::CommitCell(int row, const std::string &text)
{
    const CellInputRules::Commit commit = session.CommitInput(row, ValueColumn, text);
    // An empty refusal is the sign that the cell took the text.
    if (commit.refusal.empty())
        return {};
    return Alert(ErrorStatusText(commit.refusal));
}

void PageSession::SetDecimalSeparator(const std::string &separator)
{
    // Text that gives no separator falls back to the point.
    session.SetDecimalSeparator(DecimalSeparatorOf(separator).value_or('.'));
}

StatusMessage PageSession::Calculate()
{
    if (Mode() == 0)
        return {};
    const StatusMessage status = session.Calculate();
    // Results() is dereferenced after an error too, since the failure's remark is read from there.
    const ProfileCalculator &results = *session.Results();
    if (status.text.empty())
        chart.HandOverProfile(results.ProfileSeries, results.Remark);
    else
        chart.HandOverFailure(results.Remark);
    return status;
}

std::optional<std::string> PageSession::FormatExport(int year, int month, int day,
                                                     char decimalSeparator,
                                                     std::string &refusal) const
{
    return session.FormatExport({ProgramVersionText(), year, month, day, decimalSeparator},
                                &refusal);
}

StatusMessage PageSession::ParameterFileSaved(const std::string &name)
{
    return session.Saved({}, name);
}

std::string PageSession::TableText() const
{
    return Cp1252ToUtf8(ClipboardGridText(session.Grid(), {}));
}

OpenOutcome PageSession::OpenParameterFile(const std::string &path, const std::string &shownName)
{
    const OpenOutcome opened = session.Open(path, shownName);
    // After a failed open nothing here touches the chart or its states.
    if (opened.opened) {
        chart.ResetStates();
        ClearChart();
    }
    return opened;
}
