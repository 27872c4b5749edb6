#include "calculation.h"

#include "sample_array_pool.h"

#include "text/message_text.h"

#include <filesystem>

std::shared_ptr<const Calculation> Calculation::FromMode1(const Mode1Inputs &inputs)
{
    auto calculator = std::make_unique<ProfileCalculator>();
    inputs.ApplyTo(*calculator);
    return Calculate(std::move(calculator), 1, &ProfileCalculator::CalculateMode1);
}

std::shared_ptr<const Calculation> Calculation::FromMode2(const Mode2Inputs &inputs)
{
    auto calculator = std::make_unique<ProfileCalculator>();
    inputs.ApplyTo(*calculator);
    return Calculate(std::move(calculator), 2, &ProfileCalculator::CalculateMode2);
}

template <typename RunFile>
std::shared_ptr<const Calculation> Calculation::RunParameterFile(const std::string &path,
                                                                 RunFile runFile)
{
    // The constructor is private, so make_shared cannot call it.
    std::shared_ptr<Calculation> result(new Calculation);
    if (!path.empty()) {
        result->sourceFile = IdentifyFile(path);
        std::error_code error;
        result->sourceAbsolutePath = std::filesystem::absolute(path, error).string();
    }
    result->run = std::make_unique<ParameterFileRun>();
    const bool success = runFile(*result->run) == 1;
    result->Finish(success, result->run->Mode(), result->run->Calculator());
    return result;
}

std::shared_ptr<const Calculation> Calculation::FromParameterFile(const std::string &path)
{
    return RunParameterFile(path, [&path](ParameterFileRun &run) { return run.Run(path); });
}

std::shared_ptr<const Calculation>
Calculation::FromLoadedValues(const ParameterFileRun::Loaded &values)
{
    // The file named is the one an export must not replace, if it is still there.
    return RunParameterFile(values.path,
                            [&values](ParameterFileRun &run) { return run.RunLoaded(values); });
}

Calculation::WayFraction Calculation::StartWayFraction()
{
    ProfileCalculator calculator;
    calculator.SetSampleValuesMode2();
    return {calculator.WayNumerator, calculator.WayDenominator};
}

Calculation::~Calculation()
{
    if (ownCalculator)
        ReturnSampleArrays(ownCalculator->ProfileSeries);
}

std::shared_ptr<const Calculation>
Calculation::Calculate(std::unique_ptr<ProfileCalculator> calculator, int mode,
                       int (ProfileCalculator::*calculate)())
{
    std::shared_ptr<Calculation> result(new Calculation);
    BorrowSampleArrays(calculator->ProfileSeries);
    const bool success = ((*calculator).*calculate)() == 1;
    if (!success)
        ForgetSamples(calculator->ProfileSeries);
    result->Finish(success, mode, *calculator);
    result->ownCalculator = std::move(calculator);
    return result;
}

void Calculation::Finish(bool success, int calculationMode, const ProfileCalculator &calculated)
{
    succeeded = success;
    mode = calculationMode;
    calculator = &calculated;
    if (success)
        exact.emplace(calculated);
}

std::optional<std::string> Calculation::ExportRefusal(const std::string &path,
                                                      RunFilePlan &plan) const
{
    if (!run || run->Calculator().ParamFile.path.empty())
        return std::nullopt;
    const std::string parameterFile = run->Calculator().ParamFile.path;
    const std::string description =
        "the parameter file " + QuotedName(parameterFile) + " of this result";
    plan.AddInput(sourceFile, description);
    if (!sourceAbsolutePath.empty())
        plan.AddInput(sourceAbsolutePath, description);
    return plan.ClaimOutput(path, "the export");
}
