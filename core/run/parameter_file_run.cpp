/*
 * Takes a parameter file's values through the calculator and the table to a profile, and keeps
 * what was loaded so the run can be repeated without the file. Run and RunLoaded fill the
 * calculator in their own ways, then share Calculate, which goes by the calculator's CalcMode.
 * RunLoaded checks nothing itself, so values from outside have to pass LoadedProblem first.
 */
#include "run/parameter_file_run.h"

#include "export/csv_export.h"
#include "files/small_file.h"
#include "settings/ini_value_finder.h"

const char *const NamesNoCalculationMode = "names no calculation mode (CalcMode 1 or 2)";

ParameterFileRun::ParameterFileRun()
{
    // Both modes get their samples because the mode is known only once the file is loaded.
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
}

int ParameterFileRun::Run(const std::string &path, std::string *problem)
{
    calculator.ParamFile.path = path;
    const int loadedMode = calculator.LoadParameterFile(problem);
    // Taken before Calculate, so these are the inputs as loaded, without the table's rounding of
    // whole-number rows.
    loaded = {path, loadedMode, calculator.ParameterFileInputs(loadedMode), calculator.Remark};
    return Calculate();
}

int ParameterFileRun::RunLoaded(const Loaded &values)
{
    loaded = values;
    calculator.ParamFile.path = values.path;
    calculator.CalcMode = values.mode;
    calculator.SetParameterFileInputs(values.mode, values.inputs);
    if (values.mode == 1 || values.mode == 2)
        calculator.Remark = values.remark;
    return Calculate();
}

std::optional<std::string> ParameterFileRun::LoadedProblem(const Loaded &values)
{
    if (values.path.find('\0') != std::string::npos)
        return "the path holds a NUL byte";
    // A fresh calculator supplies the count that the mode calls for, so no number has to be kept
    // in step here.
    if (values.inputs.size() != ProfileCalculator().ParameterFileInputs(values.mode).size())
        return "the inputs are not those of CalcMode " + std::to_string(values.mode);
    const std::string &remark = values.remark;
    if (remark.size() > IniValueFinder::MaxValueLength)
        return "the remark is longer than " + std::to_string(IniValueFinder::MaxValueLength) +
               " characters";
    // The length 3 is needed: without it the string would end before the NUL, and a NUL in the
    // remark would go unnoticed.
    if (remark.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return "the remark holds a line break or a NUL byte";
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // front and back are undefined on an empty string, hence the test before them.
    if (!remark.empty() && (blank(remark.front()) || blank(remark.back())))
        return "the remark has blanks at its ends";
    return std::nullopt;
}

int ParameterFileRun::Calculate()
{
    mode = calculator.CalcMode;
    calculated = 0;
    if (mode == 1) {
        mainTable.BuildMode1Table();
        calculated = mainTable.RunMode1();
    } else if (mode == 2) {
        mainTable.BuildMode2Table();
        calculated = mainTable.RunMode2();
    } else {
        // Any other CalcMode is reported as 0; no table is built and calculated stays 0.
        mode = 0;
    }
    return calculated;
}

std::string ParameterFileRun::FormatExport(const ExportStamp &stamp) const
{
    return FormatCsvExport({grid, calculator.ProfileSeries, calculator.ErrorText, stamp.versionText,
                            stamp.year, stamp.month, stamp.day, stamp.decimalSeparator});
}

std::optional<std::string> ParameterFileProblem(const std::string &path)
{
    const SmallFile file = ReadSmallFile(path);
    if (file.ok)
        return std::nullopt;
    return file.problem;
}
