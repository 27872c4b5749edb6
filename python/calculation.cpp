/*
 * Makes finished calculations, either from values given directly or from a parameter file. Both
 * ways end in Finish, which records the outcome and points to the calculator that did the work:
 * the one held in the object itself or the one inside its run. Direct calculations borrow their
 * sample arrays from a pool, and the destructor gives them back.
 */
#include "calculation.h"

#include "sample_array_pool.h"

#include "text/message_text.h"

#include <filesystem>

template <typename Inputs>
std::shared_ptr<const Calculation> Calculation::Calculate(const Inputs &inputs, int mode,
                                                          int (ProfileCalculator::*calculate)())
{
    auto result = std::make_shared<Calculation>(MadeByFactory{});
    ProfileCalculator &calculator = result->ownCalculator.emplace();
    inputs.ApplyTo(calculator);
    // Has to come before the calculation, so that it finds the borrowed arrays in place.
    BorrowSampleArrays(calculator.ProfileSeries);
    // The calculator reports success as 1; any other value counts as a failure.
    const bool success = (calculator.*calculate)() == 1;
    if (!success)
        ForgetSamples(calculator.ProfileSeries);
    result->Finish(success, mode, calculator);
    return result;
}

std::shared_ptr<const Calculation> Calculation::FromMode1(const Mode1Inputs &inputs)
{
    return Calculate(inputs, 1, &ProfileCalculator::CalculateMode1);
}

std::shared_ptr<const Calculation> Calculation::FromMode2(const Mode2Inputs &inputs)
{
    return Calculate(inputs, 2, &ProfileCalculator::CalculateMode2);
}

template <typename RunFile>
std::shared_ptr<const Calculation> Calculation::RunParameterFile(const std::string &path,
                                                                 RunFile runFile)
{
    auto result = std::make_shared<Calculation>(MadeByFactory{});
    if (!path.empty()) {
        // Taken before the run, so that a later change of the file or the working folder does not
        // alter them. This form of absolute() does not throw on a file system error but returns an
        // empty path, which ExportRefusal leaves out.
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
    // Only Calculate borrows arrays, and only it sets ownCalculator; a run's calculator has
    // nothing to give back here.
    if (ownCalculator)
        ReturnSampleArrays(ownCalculator->ProfileSeries);
}

void Calculation::Finish(bool success, int calculationMode, const ProfileCalculator &calculated)
{
    succeeded = success;
    mode = calculationMode;
    // Points into this object or its run, so a copy would refer to the original's calculator;
    // copying is deleted for that class.
    calculator = &calculated;
}

const ExactProfile *Calculation::Exact() const
{
    if (!succeeded)
        return nullptr;
    // Threads that arrive together wait until one of them has built the profile. If building it
    // throws, the flag stays unset and the next call tries again.
    std::call_once(exactOnce, [this] { exact = std::make_unique<ExactProfile>(*calculator); });
    return exact.get();
}

std::optional<std::string> Calculation::ExportRefusal(const std::string &path,
                                                      RunFilePlan &plan) const
{
    // Without a parameter file there is nothing to protect, and plan is left untouched.
    if (!run || run->Calculator().ParamFile.path.empty())
        return std::nullopt;
    const std::string parameterFile = run->Calculator().ParamFile.path;
    const std::string description =
        "the parameter file " + QuotedName(parameterFile) + " of this result";
    plan.AddInput(sourceFile, description);
    if (!sourceAbsolutePath.empty())
        plan.AddInput(sourceAbsolutePath, description);
    // Comes last, because the claim is checked against the inputs added above.
    return plan.ClaimOutput(path, "the export");
}
