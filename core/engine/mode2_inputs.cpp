/*
 * Copies nine Mode 2 inputs out of a calculator and back, Of by position in field order;
 * MaxMotorVelocity is not among them, so ApplyTo leaves the calculator's value as it was.
 */
#include "engine/mode2_inputs.h"

#include "engine/profile_calculator.h"

Mode2Inputs Mode2Inputs::Of(const ProfileCalculator &c)
{
    return {c.PosTime,     c.Distance,           c.MaxVel,       c.MaxAcc,        c.PeriodOfAcc,
            c.PeriodOfDec, c.UnitsPerRevolution, c.WayNumerator, c.WayDenominator};
}

void Mode2Inputs::ApplyTo(ProfileCalculator &c) const
{
    c.PosTime = posTime;
    c.Distance = distance;
    c.MaxVel = maxVelocity;
    c.MaxAcc = maxAcceleration;
    c.PeriodOfAcc = periodOfAcc;
    c.PeriodOfDec = periodOfDec;
    c.UnitsPerRevolution = unitsPerRevolution;
    c.WayNumerator = wayNumerator;
    c.WayDenominator = wayDenominator;
}
