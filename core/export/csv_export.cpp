#include "export/csv_export.h"

#include "text/fixed_text.h"
#include "text/number_text.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <random>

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

// One sample's line: its number and five values with ten decimals and the local
// separator, written into a buffer of its own and appended at once. The
// profile block has 10000 numbers, so none of them gets a string of its own.
constexpr std::size_t kIndexCapacity = 12;
constexpr std::size_t kSampleLineCapacity = kIndexCapacity + 5 * (1 + kFixed10Capacity) + 3;

void AppendSampleLine(std::string &out, int index, const double (&values)[5], char separator)
{
    char line[kSampleLineCapacity];
    char *end = std::to_chars(line, line + kIndexCapacity, index).ptr;
    for (double value : values) {
        *end++ = ';';
        end = WriteFixed10(end, value, separator);
    }
    *end++ = ';';
    *end++ = '\r';
    *end++ = '\n';
    out.append(line, end);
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
        AppendSampleLine(out, i,
                         {p.SampleTime[index] * 1000, p.SampleJerk[index],
                          p.SampleAcceleration[index], p.SampleVelocity[index],
                          p.SampleDistance[index]},
                         separator);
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

int WriteFileReplacing(const std::string &path, const std::string &bytes)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::random_device random;
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + "." +
                                                       std::to_string(random()) + ".tmp");
    // "x": the temporary file must be a new one, never someone else's.
    std::FILE *file = std::fopen(temporary.c_str(), "wbx");
    if (!file)
        return -2;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed)
        fs::rename(temporary, target, error);
    if (!written || !closed || error) {
        fs::remove(temporary, error);
        return -2;
    }
    return 0;
}
