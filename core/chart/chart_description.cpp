/*
 * Puts a chart into sentences. Names and units are taken from the diagram's own labels, which
 * CurveTitle cleans of placing blanks before SplitTitle cuts them at the bracket. Numbers are
 * formatted here, except those of a readout, which arrive as text.
 */
#include "chart/chart_description.h"

#include "text/number_text.h"

#include <cstddef>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct NameAndUnit {
    std::string name; // "Jerk"
    std::string unit; // "units/s\xB3"
};

// "Jerk [units/s\xB3]" taken apart; a title without brackets is all name.
NameAndUnit SplitTitle(const std::string &title)
{
    const std::size_t open = title.find(" [");
    // An empty title stops at the first test, so back() is never called on it.
    if (open == std::string::npos || title.back() != ']')
        return {title, {}};
    // The 3 stands for the blank and both brackets: in "Jerk [m]" open is 4, and 8 - 4 - 3 = 1
    // character is left for the unit.
    return {title.substr(0, open), title.substr(open + 2, title.size() - open - 3)};
}

std::string ValueWithUnit(const std::string &value, const std::string &unit)
{
    return unit.empty() ? value : value + " " + unit;
}

std::string PhaseTimes(const ProfileSeries &series)
{
    return "ta " + FormatFixed(series.AccTime, 6) + " s, tc " + FormatFixed(series.ConstTime, 6) +
           " s, td " + FormatFixed(series.DecTime, 6) + " s";
}

std::string LargestValues(const ProfileChart &chart)
{
    std::string text;
    for (int curve = 0; curve < CurveCount; ++curve) {
        const NameAndUnit title = SplitTitle(CurveTitle(chart, curve));
        // The scale is a magnitude, so a curve whose extreme is -5 is reported as 5.
        text += (curve == 0 ? "" : ", ") + title.name + " " +
                ValueWithUnit(FormatGeneral(chart.scales.scale[static_cast<std::size_t>(curve)]),
                              title.unit);
    }
    return text;
}

std::string ShownCurves(const ProfileChart &chart)
{
    std::string text;
    for (int curve = 0; curve < CurveCount; ++curve) {
        if (chart.IsCurveVisible(curve))
            text += (text.empty() ? "" : ", ") + SplitTitle(CurveTitle(chart, curve)).name;
    }
    return text.empty() ? "no curve" : text;
}

} // namespace

std::string CurveTitle(const ProfileChart &chart, int curve)
{
    if (curve < 0 || curve >= CurveCount)
        return {};
    std::string title;
    // Curve titles start at entry 1 of the texts, hence the offset. Leading blanks are dropped and
    // each run of blanks or tabs becomes one space, which SplitTitle relies on to find " [".
    for (const char c : chart.texts[static_cast<std::size_t>(curve) + 1]) {
        if (!IsBlank(c))
            title += c;
        else if (!title.empty() && title.back() != ' ')
            title += ' ';
    }
    // Runs are already collapsed, so at most one blank can be left at the end.
    if (!title.empty() && title.back() == ' ')
        title.pop_back();
    return title;
}

std::string ChartTextAlternative(const ProfileChart &chart, int mode)
{
    if (mode != 1 && mode != 2)
        return "Profile diagram: no calculation mode chosen.";
    const std::string diagram = "Profile diagram of Mode " + FormatInt(mode);
    // Both are checked before the series is dereferenced below.
    if (chart.dataValid != 1 || !chart.series)
        return diagram + ": no profile; CALC calculates the table's.";
    const ProfileSeries &series = *chart.series;
    return diagram + ": the move takes " + FormatFixed(series.TotalTime, 6) + " s (" +
           PhaseTimes(series) + "). Largest values: " + LargestValues(chart) +
           ". Shown: " + ShownCurves(chart) + ".";
}

std::string SpokenReadout(const ProfileChart &chart, const ChartReadout &readout)
{
    std::string text = readout.time + " s:";
    // Hidden curves are read out too, unlike in ShownCurves.
    for (int curve = 0; curve < CurveCount; ++curve) {
        const NameAndUnit title = SplitTitle(CurveTitle(chart, curve));
        text += (curve == 0 ? " " : ", ") + title.name + " " +
                ValueWithUnit(readout.values[static_cast<std::size_t>(curve)], title.unit);
    }
    return text;
}
