#include "export/csv_export.h"

#include "text/number_text.h"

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

// Text mode: every line feed written ends the line with CR LF.
std::string WithCrLf(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

void AppendParameterLines(std::string &out, const CsvExportContent &content)
{
    const CGXGridCore &grid = content.grid;
    for (int row = 1; row <= grid.GetRowCount(); ++row) {
        if (grid.IsRowHidden(row))
            continue;
        out += grid.GetValueRowCol(row, 0);
        out += ';';
        out += ToLocalDecimal(grid.GetValueRowCol(row, 1), content.decimalSeparator);
        out += ';';
        out += grid.GetValueRowCol(row, 2);
        out += ";\n";
    }
}

void AppendProfile(std::string &out, const CsvExportContent &content)
{
    const ProfileSeries &p = content.series;
    const char separator = content.decimalSeparator;
    out += "\n\nProfile (Points); " + FormatInt(p.SampleCount) + "\n";
    out += "Time div [ms];" + ToLocalDecimal(FormatFixed(p.SampleStep * 1000, 3), separator) + "\n";
    out += "\nstep;time [ms];jerk [units/s\xB3];accel/decel[units/s\xB2];velocity [units/s];"
           "distance[units];\n";
    for (int i = 1; i <= p.SampleCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        out += FormatInt(i);
        for (double value : {p.SampleTime[index] * 1000, p.SampleJerk[index],
                             p.SampleAcceleration[index], p.SampleVelocity[index],
                             p.SampleDistance[index]}) {
            out += ';';
            out += ToLocalDecimal(FormatFixed(value, 10), separator);
        }
        out += ";\n";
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
    std::string out = "J6 Kurvex Export V " + content.versionText + ";" +
                      ZeroPadded(content.year, 4) + "-" + ZeroPadded(content.month, 2) + "-" +
                      ZeroPadded(content.day, 2) + ";\n\n";
    AppendParameterLines(out, content);
    if (content.series.SampleCount <= kMaxErrorCaseSamples)
        out += "\n\nERROR:  ;" + content.errorText + "\n";
    else
        AppendProfile(out, content);
    return WithCrLf(out);
}

int WriteFileReplacing(const std::string &path, const std::string &bytes)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::random_device random;
    const fs::path temporary =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(random()) + ".tmp");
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
