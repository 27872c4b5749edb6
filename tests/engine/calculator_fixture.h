#pragma once

#include "engine/profile_calculator.h"

#include <cmath>
#include <random>
#include <sstream>
#include <string>

// A calculator as the main window starts it: both sample sets given.
inline void SetSampleValues(ProfileCalculator &calculator)
{
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
}

// A number spread evenly over the decades from low to high.
inline double LogUniform(std::mt19937_64 &random, double low, double high)
{
    std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
    return std::pow(10.0, exponent(random));
}

// Mode 1 inputs of every shape over the drive's range, in proportion to units
// per revolution from 0.01 to 100; the drive's limits may still refuse them.
inline void SetRandomMode1Inputs(std::mt19937_64 &random, ProfileCalculator &c)
{
    SetSampleValues(c);
    c.UnitsPerRevolution = LogUniform(random, 1e-2, 1e2);
    c.Way = LogUniform(random, 1e-3, 1e6);
    c.Velocity = LogUniform(random, 1e-2, 2000) * c.UnitsPerRevolution;
    c.Acceleration = LogUniform(random, 1, 2e5) * c.UnitsPerRevolution;
    c.Decceleration = LogUniform(random, 1, 2e5) * c.UnitsPerRevolution;
    c.AccJerk = LogUniform(random, 50, 1e7) * c.UnitsPerRevolution;
    c.DecJerk = LogUniform(random, 50, 1e7) * c.UnitsPerRevolution;
}

// The inputs of a mode to 17 digits, for the trace of a failing case.
inline std::string DescribeMode1(const ProfileCalculator &c)
{
    std::ostringstream text;
    text.precision(17);
    text << "Way=" << c.Way << " Velocity=" << c.Velocity << " Acceleration=" << c.Acceleration
         << " Decceleration=" << c.Decceleration << " AccJerk=" << c.AccJerk
         << " DecJerk=" << c.DecJerk << " UnitsPerRevolution=" << c.UnitsPerRevolution;
    return text.str();
}

inline std::string DescribeMode2(const ProfileCalculator &c)
{
    std::ostringstream text;
    text.precision(17);
    text << "PosTime=" << c.PosTime << " Distance=" << c.Distance << " MaxVel=" << c.MaxVel
         << " MaxAcc=" << c.MaxAcc << " PeriodOfAcc=" << c.PeriodOfAcc
         << " PeriodOfDec=" << c.PeriodOfDec << " WayNumerator=" << c.WayNumerator
         << " WayDenominator=" << c.WayDenominator
         << " UnitsPerRevolution=" << c.UnitsPerRevolution;
    return text.str();
}
