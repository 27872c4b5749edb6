#include "run/parameter_file_run.h"

#include "export/csv_export.h"
#include "files/small_file.h"

const char *const NamesNoCalculationMode = "names no calculation mode (CalcMode 1 or 2)";

ParameterFileRun::ParameterFileRun()
{
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
}

int ParameterFileRun::Run(const std::string &path, std::string *problem)
{
    calculator.ParamFile.path = path;
    const int loadedMode = calculator.LoadParameterFile(problem);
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
