/*
 * Takes one mode's inputs and remark out of a calculator, puts them back and compares them.
 */
#include "session/mode_values.h"

#include <algorithm>
#include <cmath>

ModeValues ModeValues::Of(const ProfileCalculator &calculator, int mode)
{
    return {calculator.ParameterFileInputs(mode), calculator.Remark};
}

void ModeValues::ApplyTo(ProfileCalculator &calculator, int mode) const
{
    calculator.SetParameterFileInputs(mode, inputs);
    // The calculator has a single remark for both modes, so this replaces the one the other mode
    // was using.
    calculator.Remark = remark;
}

bool operator==(const ModeValues &a, const ModeValues &b)
{
    // Passing both ends makes lists of different lengths unequal. NaN needs its own test because
    // it never equals itself, and an unchanged "nan" would otherwise count as a difference.
    return a.remark == b.remark &&
           std::equal(a.inputs.begin(), a.inputs.end(), b.inputs.begin(), b.inputs.end(),
                      [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

void CopyInputs(const ProfileCalculator &from, ProfileCalculator &to)
{
    for (const int mode : {1, 2})
        to.SetParameterFileInputs(mode, from.ParameterFileInputs(mode));
    to.Remark = from.Remark;
}
