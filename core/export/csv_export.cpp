#include "export/csv_export.h"

#include "text/fixed_text.h"
#include "text/number_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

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

// A column's numbers with ten decimals and the local separator. The jerk, and
// the acceleration and velocity of the constant phases, repeat for hundreds of
// lines: a repeated number copies the text written first, from the part of
// the file that is long written (reading back a text just stored stalls).
class ColumnTexts
{
  public:
    // Writes value's text at text + at, where there is room for
    // kFixed10Capacity chars; returns the offset of its end.
    std::size_t Write(char *text, std::size_t at, double value, char separator)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        if (bits == lastBits_ && lastLength_ != 0) {
            std::memcpy(text + at, text + lastAt_, kKeptLength);
            return at + lastLength_;
        }
        const auto length =
            static_cast<std::size_t>(WriteFixed10(text + at, value, separator) - (text + at));
        lastBits_ = bits;
        lastAt_ = at;
        lastLength_ = length <= kKeptLength ? length : 0;
        return at + length;
    }

  private:
    static constexpr std::size_t kKeptLength = 32;
    std::uint64_t lastBits_ = 0;
    std::size_t lastAt_ = 0;
    std::size_t lastLength_ = 0; // 0: no text to copy
};

constexpr std::size_t kColumns = 5;
constexpr std::size_t kIndexCapacity = 12;
constexpr std::size_t kSampleLineCapacity = kIndexCapacity + kColumns * (1 + kFixed10Capacity) + 3;

// One sample's line at text + at, where there is room for kSampleLineCapacity
// chars: its number and five values. Returns the offset of its end.
std::size_t WriteSampleLine(char *text, std::size_t at, int index, const double (&values)[kColumns],
                            ColumnTexts (&columns)[kColumns], char separator)
{
    at = static_cast<std::size_t>(std::to_chars(text + at, text + at + kIndexCapacity, index).ptr -
                                  text);
    for (std::size_t column = 0; column < kColumns; ++column) {
        text[at++] = ';';
        at = columns[column].Write(text, at, values[column], separator);
    }
    std::memcpy(text + at, ";\r\n", 3);
    return at + 3;
}

void AppendProfile(std::string &out, const CsvExportContent &content)
{
    const ProfileSeries &p = content.series;
    const char separator = content.decimalSeparator;
    out += "\r\n\r\nProfile (Points); " + FormatInt(p.SampleCount) + kLineEnd;
    out += "Time div [ms];" + ToLocalDecimal(FormatFixed(p.SampleStep * 1000, 3), separator) +
           kLineEnd;
    out += "\r\nstep;time [ms];jerk [units/s\xB3];accel/decel[units/s\xB2];velocity [units/s];"
           "distance[units];\r\n";
    // The lines are written straight into the text, which is made long enough
    // ahead of them: a sample line takes about 80 characters.
    constexpr std::size_t kTypicalLineLength = 100;
    std::size_t end = out.size();
    ColumnTexts columns[kColumns];
    for (int i = 1; i <= p.SampleCount; ++i) {
        if (out.size() - end < kSampleLineCapacity) {
            const auto linesLeft = static_cast<std::size_t>(p.SampleCount - i + 1);
            out.resize(end + kSampleLineCapacity + kTypicalLineLength * linesLeft);
        }
        const auto index = static_cast<std::size_t>(i);
        end = WriteSampleLine(out.data(), end, i,
                              {p.SampleTime[index] * 1000, p.SampleJerk[index],
                               p.SampleAcceleration[index], p.SampleVelocity[index],
                               p.SampleDistance[index]},
                              columns, separator);
    }
    out.resize(end);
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

bool ExportHoldsProfile(const ProfileSeries &series)
{
    return series.SampleCount > kMaxErrorCaseSamples;
}

std::string FormatCsvExport(const CsvExportContent &content)
{
    std::string out = "J6 Kurvex Export V ";
    AppendWithCrLf(out, content.versionText);
    out += ";" + ZeroPadded(content.year, 4) + "-" + ZeroPadded(content.month, 2) + "-" +
           ZeroPadded(content.day, 2) + ";\r\n\r\n";
    AppendParameterLines(out, content);
    if (!ExportHoldsProfile(content.series)) {
        out += "\r\n\r\nERROR:  ;";
        AppendWithCrLf(out, content.errorText);
        out += kLineEnd;
    } else {
        AppendProfile(out, content);
    }
    return out;
}
