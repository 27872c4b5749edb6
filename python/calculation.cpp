#include "calculation.h"

#include "files/run_file_plan.h"
#include "text/message_text.h"

#include <filesystem>

std::shared_ptr<const Calculation> Calculation::FromMode1(const Mode1Inputs &inputs)
{
    auto calculator = std::make_unique<ProfileCalculator>();
    calculator->Way = inputs.way;
    calculator->Velocity = inputs.velocity;
    calculator->Acceleration = inputs.acceleration;
    calculator->Decceleration = inputs.deceleration;
    calculator->AccJerk = inputs.accJerk;
    calculator->DecJerk = inputs.decJerk;
    calculator->UnitsPerRevolution = inputs.unitsPerRevolution;
    return Calculate(std::move(calculator), 1, &ProfileCalculator::CalculateMode1);
}

std::shared_ptr<const Calculation> Calculation::FromMode2(const Mode2Inputs &inputs)
{
    auto calculator = std::make_unique<ProfileCalculator>();
    calculator->PosTime = inputs.posTime;
    calculator->Distance = inputs.distance;
    calculator->MaxVel = inputs.maxVelocity;
    calculator->MaxAcc = inputs.maxAcceleration;
    calculator->PeriodOfAcc = inputs.periodOfAcc;
    calculator->PeriodOfDec = inputs.periodOfDec;
    calculator->UnitsPerRevolution = inputs.unitsPerRevolution;
    calculator->WayNumerator = inputs.wayNumerator;
    calculator->WayDenominator = inputs.wayDenominator;
    return Calculate(std::move(calculator), 2, &ProfileCalculator::CalculateMode2);
}

std::shared_ptr<const Calculation> Calculation::FromParameterFile(const std::string &path)
{
    // The constructor is private, so make_shared cannot call it.
    std::shared_ptr<Calculation> result(new Calculation);
    result->sourceFile = IdentifyFile(path);
    std::error_code error;
    result->sourceAbsolutePath = std::filesystem::absolute(path, error).string();
    result->run = std::make_unique<ParameterFileRun>();
    result->succeeded = result->run->Run(path) == 1;
    result->mode = result->run->Mode();
    result->calculator = &result->run->Calculator();
    return result;
}

Calculation::WayFraction Calculation::StartWayFraction()
{
    ProfileCalculator calculator;
    calculator.SetSampleValuesMode2();
    return {calculator.WayNumerator, calculator.WayDenominator};
}

std::shared_ptr<const Calculation>
Calculation::Calculate(std::unique_ptr<ProfileCalculator> calculator, int mode,
                       int (ProfileCalculator::*calculate)())
{
    std::shared_ptr<Calculation> result(new Calculation);
    result->succeeded = ((*calculator).*calculate)() == 1;
    result->mode = mode;
    result->calculator = calculator.get();
    result->ownCalculator = std::move(calculator);
    return result;
}

std::optional<std::string> Calculation::ExportRefusal(const std::string &path) const
{
    if (!run)
        return std::nullopt;
    const std::string parameterFile = run->Calculator().ParamFile.path;
    const std::string description =
        "the parameter file " + QuotedName(parameterFile) + " of this result";
    RunFilePlan plan;
    plan.AddInput(sourceFile, description);
    if (!sourceAbsolutePath.empty())
        plan.AddInput(sourceAbsolutePath, description);
    return plan.ClaimOutput(path, "the export");
}
