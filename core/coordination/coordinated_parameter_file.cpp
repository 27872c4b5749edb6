/*
 * Loads the Mode 2 inputs into a temporary calculator, with no call to calculate, so that it can
 * list them for the run.
 */
#include "coordination/coordinated_parameter_file.h"

ParameterFileRun::Loaded CoordinatedParameterFile(const Mode2Inputs &inputs,
                                                  const std::string &path,
                                                  const std::string &remark)
{
    ProfileCalculator calculator;
    inputs.ApplyTo(calculator);
    calculator.MaxMotorVelocity = inputs.maxVelocity;
    return {path, 2, calculator.ParameterFileInputs(2), remark};
}
