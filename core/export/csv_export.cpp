#include "export/csv_export.h"

#include "text/number_text.h"


namespace {

constexpr int kMaxErrorCaseSamples = 100;

// printf "%0.<digits>d" for a non-negative value: zero-padded to digits.
std::string ZeroPadded(int value, std::size_t digits)
{
    std::string text = FormatInt(value);
    if (value >= 0 && text.size() < digits)
        text.insert(0, digits - text.size(), '0');
    return text;
}

// Every line ends in CR LF, also the lines inside a text: the file is written
// as a text file of the platform whose CSV files it follows.
constexpr const char *kLineEnd = "\r\n";

void AppendWithCrLf(std::string &out, const std::string &text)
{
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
}

void AppendParameterLines(std::string &out, const CsvExportContent &content)
{
    const CGXGridCore &grid = content.grid;
    for (int row = 1; row <= grid.GetRowCount(); ++row) {
        if (grid.IsRowHidden(row))
            continue;
        AppendWithCrLf(out, grid.GetValueRowCol(row, 0));
        out += ';';
        AppendWithCrLf(out, ToLocalDecimal(grid.GetValueRowCol(row, 1), content.decimalSeparator));
        out += ';';
        AppendWithCrLf(out, grid.GetValueRowCol(row, 2));
        out += ';';
        out += kLineEnd;
    }
}

// A sample's number, ten decimals with the local separator, formatted in place:
// the profile block has 10000 of them.
void AppendLocalFixed(std::string &out, double value, char separator)
{
    const std::size_t start = out.size();
    AppendFixed(out, value, 10);
    const std::size_t point = out.find('.', start);
    if (point != std::string::npos)
        out[point] = separator;
}

void AppendProfile(std::string &out, const CsvExportContent &content)
{
    const ProfileSeries &p = content.series;
    const char separator = content.decimalSeparator;
    // A sample line takes about 80 characters.
    out.reserve(out.size() + 100 * static_cast<std::size_t>(p.SampleCount));
    out += "\r\n\r\nProfile (Points); " + FormatInt(p.SampleCount) + kLineEnd;
    out += "Time div [ms];" + ToLocalDecimal(FormatFixed(p.SampleStep * 1000, 3), separator) +
           kLineEnd;
    out += "\r\nstep;time [ms];jerk [units/s\xB3];accel/decel[units/s\xB2];velocity [units/s];"
           "distance[units];\r\n";
    for (int i = 1; i <= p.SampleCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        out += FormatInt(i);
        for (double value :
             {p.SampleTime[index] * 1000, p.SampleJerk[index], p.SampleAcceleration[index],
              p.SampleVelocity[index], p.SampleDistance[index]}) {
            out += ';';
            AppendLocalFixed(out, value, separator);
        }
        out += ';';
        out += kLineEnd;
    }
}

} // namespace

std::string ToLocalDecimal(std::string text, char separator)
{
    const char from = separator == '.' ? ',' : '.';
    for (char &c : text) {
        if (c == from)
            c = separator;
    }
    return text;
}

std::string FormatCsvExport(const CsvExportContent &content)
{
    std::string out = "J6 Kurvex Export V ";
    AppendWithCrLf(out, content.versionText);
    out += ";" + ZeroPadded(content.year, 4) + "-" + ZeroPadded(content.month, 2) + "-" +
           ZeroPadded(content.day, 2) + ";\r\n\r\n";
    AppendParameterLines(out, content);
    if (content.series.SampleCount <= kMaxErrorCaseSamples) {
        out += "\r\n\r\nERROR:  ;";
        AppendWithCrLf(out, content.errorText);
        out += kLineEnd;
    } else {
        AppendProfile(out, content);
    }
    return out;
}
