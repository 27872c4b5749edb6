// Command-line entry: loads a parameter file, runs the mode it names and prints
// the phase times, peaks and drive limits, or the error text.

#include "engine/profile_calculator.h"
#include "text/cp1252.h"
#include "text/number_text.h"

#include <cstdio>
#include <string>

namespace {

void PrintLine(const std::string &label, const std::string &value, const char *unit)
{
    // Units hold Windows-1252 bytes such as \xB2 and are converted to UTF-8 here; labels and
    // values are printed as passed. Labels are padded to 34 columns so that the values line up.
    std::printf("%-34s %s %s\n", label.c_str(), value.c_str(), Cp1252ToUtf8(unit).c_str());
}

void PrintProfile(const ProfileSeries &series)
{
    PrintLine("accelerating time ta", FormatFixed(series.AccTime, 6), "s");
    PrintLine("constant movement time tc", FormatFixed(series.ConstTime, 6), "s");
    PrintLine("deccelerating time td", FormatFixed(series.DecTime, 6), "s");
    PrintLine("positioning (complete) time T", FormatFixed(series.TotalTime, 6), "s");
    PrintLine("max. velocity", FormatFixed(series.PeakVelocity, 6), "units/s");
    PrintLine("max. acceleration", FormatFixed(series.PeakAcceleration, 6), "units/s\xB2");
    PrintLine("max. decceleration", FormatFixed(series.PeakDecceleration, 6), "units/s\xB2");
    PrintLine("samples", FormatInt(series.SampleCount), "");
    // The step is held in seconds and shown in ms: 0.000125 prints as 0.125.
    PrintLine("sample step", FormatFixed(series.SampleStep * 1000, 3), "ms");
}

void PrintDriveLimits(const DriveLimits &limits)
{
    PrintLine("min velocity", FormatGeneral(limits.VelocityMin), "units/s");
    PrintLine("max velocity", FormatGeneral(limits.VelocityMax), "units/s");
    PrintLine("min acceleration/decelleration", FormatFixed(limits.AccelerationMin, 2), "units/s\xB2");
    PrintLine("max acceleration/decelleration", FormatFixed(limits.AccelerationMax, 2), "units/s\xB2");
    PrintLine("min jerk acceleration", FormatFixed(limits.AccJerkMin, 2), "units/s\xB3");
    PrintLine("max Jerk acceleration", FormatFixed(limits.AccJerkMax, 2), "units/s3");
    PrintLine("min jerk deceleration", FormatFixed(limits.DecJerkMin, 2), "units/s\xB3");
    PrintLine("max Jerk deceleration", FormatFixed(limits.DecJerkMax, 2), "units/s3");
}

int Usage()
{
    std::fprintf(stderr, "usage: j6_kurvex_cli parameter-file\n");
    // 2 marks a wrong call, so that a script can tell it from 1, a parameter file without a mode
    // or a failed calculation.
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // argc counts the program's name too, so 2 means exactly one argument.
    if (argc != 2)
        return Usage();
    ProfileCalculator calculator;
    // Both modes get their sample values first, because the mode is known only once the file has
    // been loaded.
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
    calculator.ParamFile.path = argv[1];
    const int mode = calculator.LoadParameterFile();
    // Past this check the mode is 1 or 2, which lets the choice below take everything other than 1
    // as Mode 2.
    if (mode != 1 && mode != 2) {
        std::fprintf(stderr, "%s names no calculation mode (CalcMode 1 or 2)\n", argv[1]);
        return 1;
    }
    // An empty remark also drops the colon, leaving just "Mode 1".
    std::printf("Mode %d%s%s\n", mode, calculator.Remark.empty() ? "" : ": ",
                Cp1252ToUtf8(calculator.Remark).c_str());
    const int ok = mode == 1 ? calculator.CalculateMode1() : calculator.CalculateMode2();
    // Mode 2 has results of its own, printed ahead of the profile that both modes share.
    if (ok && mode == 2) {
        PrintLine("acceleration jerk", FormatFixed(calculator.ResultAccJerk, 6), "units/s\xB3");
        PrintLine("acceleration", FormatFixed(calculator.ResultAcceleration, 6), "units/s\xB2");
        PrintLine("decceleration jerk", FormatFixed(calculator.ResultDecJerk, 6), "units/s\xB3");
        PrintLine("decceleration", FormatFixed(calculator.ResultDecceleration, 6), "units/s\xB2");
        PrintLine("velocity", FormatFixed(calculator.ResultVelocity, 6), "units/s");
    }
    if (ok)
        PrintProfile(calculator.ProfileSeries);
    else
        std::fprintf(stderr, "ERROR:\n%s\n", Cp1252ToUtf8(calculator.ErrorText).c_str());
    // The limits are printed after a failed calculation as well; the error text goes to stderr, so
    // stdout then holds the mode line and the limits alone.
    PrintDriveLimits(calculator.ProfileSeries.DriveLimits);
    return ok ? 0 : 1;
}
