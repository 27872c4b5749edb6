/*
 * Copies the seven Mode 1 inputs out of a calculator and back; Of fills the struct by position, so
 * its list must keep the order of the fields.
 */
#include "engine/mode1_inputs.h"

#include "engine/profile_calculator.h"

Mode1Inputs Mode1Inputs::Of(const ProfileCalculator &c)
{
    return {c.Way,     c.Velocity, c.Acceleration,      c.Decceleration,
            c.AccJerk, c.DecJerk,  c.UnitsPerRevolution};
}

void Mode1Inputs::ApplyTo(ProfileCalculator &c) const
{
    c.Way = way;
    c.Velocity = velocity;
    c.Acceleration = acceleration;
    c.Decceleration = deceleration;
    c.AccJerk = accJerk;
    c.DecJerk = decJerk;
    c.UnitsPerRevolution = unitsPerRevolution;
}
